// A stand-in for a started program: writes its arguments, one a line, to the
// file named by RECORD_ARGS_FILE (through a temporary file and a rename, so
// that a reader never sees half of it), then ends.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const char* target = std::getenv("RECORD_ARGS_FILE");
    if (!target)
        return 2;
    const std::string temporary = std::string(target) + ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
        if (!out)
            return 3;
    }
    return std::rename(temporary.c_str(), target) == 0 ? 0 : 4;
}
