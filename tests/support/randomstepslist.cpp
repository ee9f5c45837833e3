// Prints the random steps for a seed, a count and a vocabulary, one a line,
// for the check that the page's generator makes the same lists:
//   random_steps_list SEED COUNT [FLAGS]
// FLAGS, letters for what the runner cannot make: f (finger and pen),
// v (focus changes, hiding), r (resizes), d (drags past the window), t (Tab).
#include "randomsteps.h"

#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: random_steps_list SEED COUNT [fvrdt]\n";
        return 2;
    }
    const std::string without = argc > 3 ? argv[3] : "";
    juliacatalogue::testing::randomsteps::Vocabulary vocabulary;
    vocabulary.fingerAndPen = without.find('f') == std::string::npos;
    vocabulary.focusAndVisibility = without.find('v') == std::string::npos;
    vocabulary.resizes = without.find('r') == std::string::npos;
    vocabulary.dragsLeaveTheWindow = without.find('d') == std::string::npos;
    vocabulary.tabKey = without.find('t') == std::string::npos;
    for (const std::string &line :
         juliacatalogue::testing::randomsteps::generate(std::stoull(argv[1]), std::stoi(argv[2]), vocabulary))
        std::cout << line << '\n';
    return 0;
}
