// tavu's Calendar: the program's entry point. The commands that need no window run here, with
// Qt's GUI module alone; for the others the designer (the window, printing, iCalendar) is loaded,
// a module installed beside the program.
#include <dlfcn.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/option_parser.h"
#include "cli/program_commands.h"
#include "cli/standard_output.h"
#include "render/private_folder.h"
#include "tavucal/build_info.h"

namespace {

// The designer module, handed the line as parsed here: it checks nothing twice.
int RunDesigner(const ParsedCommandLine& line, const char* program) {
    const std::string path = PrivateProgramPath("tavucal-designer.so");
    using DesignerMain = int (*)(const char*, const ParsedCommandLine*, const char*);
    DesignerMain run = nullptr;
    if (void* designer = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL))
        run = reinterpret_cast<DesignerMain>(dlsym(designer, "tavucal_designer_main"));
    if (!run) {
        const char* why = path.empty() ? "プログラム自身のファイルがわかりません" : dlerror();
        return FinishOutput(std::cout, std::cerr,
                            RuntimeFailure(std::cerr, "デザイナー (" + path +
                                                          ") を読み込めません: " +
                                                          (why ? why : "入口がありません")));
    }
    return run(TAVU_VERSION, &line, program); // the designer finishes its own output
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const char* program = argc > 0 ? argv[0] : "tavucal";
    std::string error;
    const std::optional<ParsedCommandLine> line =
        ParseCommandLine(ProgramOptions(), arguments, error);
    if (!line)
        return FinishOutput(std::cout, std::cerr, UsageError(std::cerr, error));
    if (NeedsDesigner(ProgramOptions(), *line))
        return RunDesigner(*line, program);
    PrepareProgram(true);
    // What a command printed (--help, --version, a dump) must have arrived.
    return FinishOutput(std::cout, std::cerr, RunWithoutDesigner(*line, program));
}
