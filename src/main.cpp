// Pocket Foundry: the executable only hands over to the game's start-up (screens, services and the
// frame loop live in game::ShellGame; without a display it says so in one line and exits with 2).
#include "game/ShellGame.h"

int main(int argc, char** argv) { return game::ShellGame::RunGame(argc, argv); }
