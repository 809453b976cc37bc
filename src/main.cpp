// Pocket Foundry: the executable only hands over to the game's start-up.
#include <cstdio>

int main() {
    std::puts("Pocket Foundry");
    return 0;
}
