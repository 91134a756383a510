// The program's entry point: hands control to the start-up sequence.
// Until the application frame is in place it only says so and exits.
#include <cstdio>

int main()
{
    std::printf("quillfile %s: the application frame is not built yet.\n", QF_VERSION);
    return 0;
}
