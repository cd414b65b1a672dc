/*
 * Names TriggerLog's component type here, once, outside the shared header.
 */
#include "proving_ground.hpp"

TC_COMPONENT(physicstest::TriggerLog, "TestTriggerLog") {}
