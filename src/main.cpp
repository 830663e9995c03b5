/*
 * Runs the game and passes its result on as exit code.
 */
#include "app/GameApp.h"

int main(int argc, char** argv) { return og::RunGame(argc, argv); }
