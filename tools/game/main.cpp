// The game's entry point. The application shell is not in place yet, so the
// program says what it is and exits.
#include <cstdio>

int main(int, char**)
{
    std::printf("Tarvale, a city-building game. The game window is not built yet; "
                "use tarvale-cli to run cities without a window.\n");
    return 0;
}
