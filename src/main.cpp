// The tessavel executable: the game, without demos.
#include "app/main/RunGame.h"

int main(int argc, char** argv) { return tessavel::RunGame(argc, argv, {}); }
