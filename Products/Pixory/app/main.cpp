#include <cstdio>

int main(int, char**)
{
    std::fprintf(stderr, "PixoryKeystone10: start-up\n");
    return 0;
}
