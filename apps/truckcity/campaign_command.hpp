#pragma once
// `truckcity run` without --level: the campaign driver plays the asked levels headless through
// the player's inputs and prints a table and the final state hash (driver/).

#include <iosfwd>
#include <string>
#include <vector>

// Whether these run arguments ask for the campaign (no --level, --drive or --from-splash).
bool wantsCampaign(const std::vector<std::string>& args);
int runCampaignCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
