/*
 * Prints an empty JSON object and returns success, ignoring arguments.
 */
#include <cstdio>
int main() { std::printf("{}\n"); return 0; }
