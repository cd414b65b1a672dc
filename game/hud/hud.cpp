/*
 * Shows the driver's speed, cash, objective, guidance and minimap, and hides each where it has
 * nothing to say or the game's own UI needs the place. The start step collects the route, the
 * roads and the UI that overlaps each part. lateUpdate then refreshes the legs, advances progress_
 * along them, sums the situation up in a Moment, and lets hud::shows and the overlap lists decide
 * which parts remain before write fills them and showParts switches them. waypoints_ and legs_ run
 * in parallel, and progress_.next() indexes both as well as objectives_.
 */
#include "game/hud/hud.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/services/stored_settings.hpp"
#include "engine/ui/guidance.hpp"
#include "engine/ui/shape.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/hud/hud_layout.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/route.hpp"
#include "game/state/cash.hpp"
#include "game/state/levels.hpp"
#include "game/state/list_entry.hpp"
#include "game/state/static_state.hpp"

namespace game {

namespace {

bool shown(const engine::SceneObject* o) {
    return o && o->activeInHierarchy();
}

// An empty reference gives null, which setShown and takeWhatIsInTheWay accept, so callers need no
// test of their own.
template <class T>
engine::SceneObject* objectOf(const engine::ComponentRef<T>& ref) {
    T* component = ref.get();
    return component ? &component->object() : nullptr;
}

void setText(const engine::ComponentRef<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* l = label.get(); l && l->text != text) l->text = std::move(text);
}

// Writes a label only when the number it shows changes: a frame that changes nothing formats
// nothing.
template <class Number, class Words>
void showNumber(const engine::ComponentRef<engine::TextLabel>& label, std::optional<Number>& shown,
                Number now, Words words) {
    // The remembered number is empty after the start step, so the first value is written even when
    // it is 0.
    if (shown == now) return;
    shown = now;
    setText(label, words(now));
}

// The objective line's keys besides the objectives' indices: "start the engine", and nothing
// (a level without a route).
constexpr std::size_t kEngineLine = static_cast<std::size_t>(-1);
// The two highest values of the type serve as keys, out of reach of any real index into
// objectives_.
constexpr std::size_t kNoLine = kEngineLine - 1;

void setShown(engine::SceneObject* o, bool show) {
    if (o && o->activeSelf() != show) o->setActive(show);
}

}  // namespace

void Hud::start() {
    // Forgets what the labels held, so that each is written afresh the first time its part shows.
    shown_ = {};
    takeRoute();
    takeRoads();
    takeWhatIsInTheWay();
    showParts({});
}

void Hud::takeWhatIsInTheWay() {
    const engine::SceneObject* root = ui.get();
    // A missing part or a missing ui gives an empty list, and an empty list never hides anything.
    // The HUD's own object is passed as the one to skip, or its parts would count as being in
    // their own way.
    const auto inTheWay = [&](const engine::SceneObject* part) {
        return part && root ? hud::uiOn(*root, hud::referencePlace(*part), object())
                            : std::vector<const engine::SceneObject*>{};
    };
    // This order fixes the indices 0 to 4 that lateUpdate tests; change both together.
    inTheWay_ = {inTheWay(objectOf(speed)), inTheWay(objectOf(cash)), inTheWay(objectOf(objective)),
                 inTheWay(guide.get()), inTheWay(objectOf(map))};
}

void Hud::takeRoute() {
    // No LevelRoutes in the scene, a level number outside the list or an empty entry all end in no
    // route: the legs stay empty and the objective line is blank.
    const auto* routes = scene().findFirst<LevelRoutes>();
    const std::int32_t level = StaticState::LevelNo;
    const Route* route =
        routes && level >= 0 && static_cast<std::size_t>(level) < routes->routes.size()
            ? routes->routes[static_cast<std::size_t>(level)].get()
            : nullptr;
    waypoints_.clear();
    legs_.clear();
    if (route)
        for (const Waypoint* w : route->waypoints) {
            // An empty entry is left out of both lists, which keeps their indices paired: A,
            // empty, B gives two legs, with B at index 1 in each.
            if (!w) continue;
            waypoints_.push_back(w);
            legs_.push_back({.kind = hud::legKindOf(w->stop), .radius = w->radius});
        }
    // The lines depend on the kinds of the legs and the level's rules, not on places, so they can
    // be made before readLegs has filled any place in.
    objectives_ = hud::objectives(legs_, rulesOf(StaticState::LevelNo));
}

void Hud::takeRoads() {
    roads_.clear();
    for (const engine::Shape* shape : scene().findAll<engine::Shape>()) {
        if (shape->pattern != "road" || shape->kind != "plane") continue;
        const engine::SceneObject& o = shape->object();
        Road road{};
        road.corners = hud::planeCorners({.position = o.position(),
                                          .rotation = o.rotation(),
                                          .scale = o.lossyScale(),
                                          .center = shape->center,
                                          .planeRotation = engine::Quat::euler(shape->rotation),
                                          .size = shape->size});
        // The corners run round the edge, so 0 and 2 are opposite and their midpoint is the road's
        // middle.
        road.middle = (road.corners[0] + road.corners[2]) * 0.5f;
        // Half the flat diagonal: a level road of 30 by 40 m has a diagonal of 50 and a reach of
        // 25.
        road.reach = hud::flatDistance(road.corners[0], road.corners[2]) / 2;
        roads_.push_back(road);
    }
}

// Places as they stand now: a place a script moves (a load on the forklift) moves the guidance.
// One whose object a script destroyed keeps where it last stood.
void Hud::readLegs() {
    for (std::size_t i = 0; i < legs_.size(); ++i) {
        const Waypoint& w = *waypoints_[i];
        if (w.at.destroyed()) {
            legs_[i].shown = false;
            continue;
        }
        legs_[i].place = w.place().position();
        // Only control points can count as shown. This is how the route learns that a machine's
        // controls have come up.
        legs_[i].shown = legs_[i].kind == hud::LegKind::Control && shown(w.at.get());
    }
}

void Hud::lateUpdate() {
    const GameManager* manager = GameManager::instance.get();
    const engine::VehiclePackage* package = engine::VehiclePackage::find(engine());
    const engine::VehicleController* driven = package ? package->currentController() : nullptr;
    const engine::SceneObject* vehicle = driven ? &driven->object() : nullptr;
    // Under a panel over the level the vehicle stands still: the route waits with the HUD.
    if (!manager || !vehicle || panelOverTheLevel(*manager)) return showParts({});
    // Has to come before the update, which measures the vehicle against the places and flags
    // refreshed here.
    readLegs();
    // Driving means that the driving controls are on screen, not that the vehicle moves.
    const bool driving = shown(manager->VehicleCanvasUI.get());
    progress_.update(legs_, vehicle->position(), driving);
    const hud::Moment moment = momentNow(*manager, vehicle->position(), driving);
    hud::Shows parts = hud::shows(moment);
    // With nothing to show, the overlap tests, the store and the labels are left alone.
    if (parts == hud::Shows{}) return showParts(parts);
    // Wherever one of the game's own panels or controls shows, that part of the HUD gives way.
    parts.speed = parts.speed && !hud::anyPaintsNow(inTheWay_[0]);
    parts.cash = parts.cash && !hud::anyPaintsNow(inTheWay_[1]);
    parts.objective = parts.objective && !hud::anyPaintsNow(inTheWay_[2]);
    parts.guide = parts.guide && !hud::anyPaintsNow(inTheWay_[3]);
    parts.map = parts.map && !hud::anyPaintsNow(inTheWay_[4]);
    const engine::StoredSettings* store = engine().findService<engine::StoredSettings>();
    // The call to start the engine gives way once the driving controls show, even if the engine
    // button is still up.
    write(parts, *driven, store ? readCash(*store) : 0, moment.engineToStart && !driving);
    // Comes after the writing, so a part that appears in this frame already has its new text.
    showParts(parts);
}

// The mission, an outcome or the pause panel, a fade, a loading notice or the closing text.
bool Hud::panelOverTheLevel(const GameManager& m) {
    // Of InsPanels only the current level's entry counts, while each entry of panels is looked at.
    for (const engine::SceneObject* panel :
         {m.BlackPnl.get(), m.Loading.get(), m.Adsloading.get(), m.CongratsText.get(),
          m.FailImage.get(), entryOrNull(m.InsPanels, StaticState::LevelNo)})
        if (shown(panel)) return true;
    for (const engine::ObjectRef& panel : m.panels)
        if (shown(panel.get())) return true;
    return false;
}

hud::Moment Hud::momentNow(const GameManager& m, engine::Vec3 vehicle, bool driving) const {
    hud::Moment moment;
    moment.driving = driving;
    moment.engineToStart = shown(m.EngineButton.get());
    const std::size_t next = progress_.next();
    // Looks through the unbroken run of control points from the next one on; one shown is enough.
    // For control, control, park it reads the first two. If the next leg is a place to drive to,
    // the loop does not run.
    for (std::size_t i = next; i < legs_.size() && legs_[i].kind == hud::LegKind::Control; ++i)
        moment.machineWork = moment.machineWork || legs_[i].shown;
    // A load the vehicle carries stands where the vehicle does: no way to point.
    moment.placeAhead = next < legs_.size() && legs_[next].kind != hud::LegKind::Control &&
                        hud::flatDistance(vehicle, legs_[next].place) > 0.5f;
    return moment;
}

void Hud::write(const hud::Shows& parts, const engine::VehicleController& driven,
                std::int32_t cashNow, bool engineFirst) {
    const engine::SceneObject& vehicle = driven.object();
    const std::size_t next = progress_.next();
    // A part that stays hidden is not written, and its remembered number stays with it, so the two
    // still agree when it returns.
    if (parts.speed)
        showNumber(speed, shown_.kmh, hud::shownKmh(driven.speedKmh()), hud::speedText);
    if (parts.cash) showNumber(cash, shown_.cash, cashNow, hud::cashText);
    if (parts.objective) writeObjective(engineFirst, next);
    if (parts.guide && next < legs_.size()) {
        const engine::Vec3 place = legs_[next].place;
        // The angle is measured in the vehicle's own frame: a place straight ahead gives 0, one
        // directly to its right 90.
        if (engine::PointerArrow* a = arrow.get())
            a->angle = hud::bearingDegrees(vehicle.position(), vehicle.rotation(), place);
        // From 100 m on the distance is rounded to tens, so 123 m reads 120 and the label is
        // formatted again only when the rounded figure changes.
        showNumber(distance, shown_.metres,
                   hud::shownMetres(hud::flatDistance(vehicle.position(), place)),
                   hud::distanceText);
    }
    if (parts.map) drawMap(vehicle);
}

void Hud::writeObjective(bool engineFirst, std::size_t next) {
    // Starting the engine comes before the route. Once the route is done, next equals the number
    // of lines and the last one stays up: with four lines, next 4 shows index 3.
    const std::size_t line = engineFirst           ? kEngineLine
                             : objectives_.empty() ? kNoLine
                                                   : std::min(next, objectives_.size() - 1);
    showNumber(objective, shown_.objective, line, [this](std::size_t l) {
        if (l == kEngineLine) return std::string(hud::kStartTheEngine);
        return l == kNoLine ? std::string() : objectives_[l];
    });
}

void Hud::drawMap(const engine::SceneObject& vehicle) {
    engine::MapView* view = map.get();
    if (!view) return;
    // The map is centred on the vehicle and spans mapMetres: at 360, a place 90 m along x from the
    // vehicle lands at 0.5 + 90 / 360 = 0.75.
    const hud::MapFrame frame{vehicle.position(), mapMetres};
    view->areas.clear();
    for (const Road& road : roads_) {
        // Turns away roads that cannot touch the map before their four corners are projected.
        if (!frame.mayShow(road.middle, road.reach)) continue;
        std::array<engine::MapPoint, 4> area;
        for (std::size_t i = 0; i < area.size(); ++i) area[i] = frame.project(road.corners[i]);
        view->areas.push_back(area);
    }
    // The way to the next stop, through the points before it.
    view->route.clear();
    view->route.push_back(frame.project(vehicle.position()));
    const std::size_t next = progress_.next();
    // stopAhead returns the number of legs when no stop is left, hence the limit to the last
    // index. With no legs at all, size minus 1 wraps to the highest value and stop is 0; the
    // loop's second condition then ends it at once.
    const std::size_t stop = std::min(hud::stopAhead(legs_, next), legs_.size() - 1);
    for (std::size_t i = next; i <= stop && i < legs_.size(); ++i) {
        // The line ends before a control point, which is worked at a machine and not driven to.
        if (legs_[i].kind == hud::LegKind::Control) break;
        view->route.push_back(frame.project(legs_[i].place));
    }
    view->marker = frame.project(vehicle.position());
    // The projection does not turn with the vehicle, so the marker has to.
    view->markerAngle = hud::headingDegrees(vehicle.rotation());
}

void Hud::showParts(hud::Shows parts) {
    setShown(objectOf(speed), parts.speed);
    setShown(objectOf(cash), parts.cash);
    setShown(objectOf(objective), parts.objective);
    // The guide holds the arrow and the distance, so one switch covers both.
    setShown(guide.get(), parts.guide);
    setShown(objectOf(map), parts.map);
}

}  // namespace game

TC_COMPONENT(game::Hud, "Hud") {
    using game::Hud;
    // Only mapMetres goes without this flag; it has a default in the class.
    const engine::FieldFlags required{.required = true, .perLevel = false, .assetDir = {}};
    type.field("ui", &Hud::ui, required)
        .field("speed", &Hud::speed, required)
        .field("cash", &Hud::cash, required)
        .field("objective", &Hud::objective, required)
        .field("guide", &Hud::guide, required)
        .field("arrow", &Hud::arrow, required)
        .field("distance", &Hud::distance, required)
        .field("map", &Hud::map, required)
        .field("mapMetres", &Hud::mapMetres);
}
