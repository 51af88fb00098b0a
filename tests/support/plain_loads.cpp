/*
 * Runs the load probe as a child process through popen, with the kind and every path on one
 * command line, and reads back one verdict line per path, in the order given. nameOf turns each
 * verdict into words for a test's messages.
 */
#include "tests/support/plain_loads.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace plain_loads {

const char* nameOf(const Outcome& outcome)
{
    switch (outcome) {
    case Outcome::Loaded:
        return "loads";
    case Outcome::Refused:
        return "is refused";
    case Outcome::Fault:
        return "faults";
    }
    return "?";
}

std::vector<Outcome> probe(const char* kind, const std::vector<std::string>& paths)
{
    std::string command = std::string(QUELVORA_LOAD_PROBE) + " " + kind;
    for (const std::string& path : paths) command += " " + path;
    std::vector<Outcome> outcomes;
    FILE* results = popen(command.c_str(), "r");
    EXPECT_NE(results, nullptr) << command;
    // With no probe to read from, every path counts as a fault, so the caller still gets one
    // outcome per path.
    if (!results) return std::vector<Outcome>(paths.size(), Outcome::Fault);
    char line[16];
    for (size_t i = 0; i < paths.size(); ++i) {
        // A missing line, or any text other than the two verdicts, is taken as a fault.
        const std::string said = std::fgets(line, sizeof line, results) ? line : "";
        outcomes.push_back(said == "loads\n"     ? Outcome::Loaded
                           : said == "refused\n" ? Outcome::Refused
                                                 : Outcome::Fault);
    }
    EXPECT_EQ(pclose(results), 0) << "the probe did not run to its end";
    return outcomes;
}

}
