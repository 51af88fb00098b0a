#ifndef QUELVORA_TESTS_PLAIN_LOADS_H
#define QUELVORA_TESTS_PLAIN_LOADS_H

#include <string>
#include <vector>

// What the libraries' own loaders do with files, each loaded alone in a
// process of its own by the load probe: the tests hold the game's verdict
// on a file against it.
namespace plain_loads {

enum class Outcome { Loaded, Refused, Fault };

// "loads", "is refused", "faults": for a test's messages.
const char* nameOf(const Outcome& outcome);

// Has the probe load every file with the plain call for its kind ("sound":
// Mix_LoadWAV_RW, "picture": IMG_Load), in the order given; a probe that
// does not run to its end fails the test.
std::vector<Outcome> probe(const char* kind, const std::vector<std::string>& paths);

}

#endif
