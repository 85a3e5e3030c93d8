// `--dump` of a ten-megabyte calendar: 38,000 events with long Japanese titles.
// `bench_dump --write PATH` writes that calendar for the end-to-end comparison in tools/.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "cli/dump_command.h"
#include "document/calendar_file.h"

namespace {

std::vector<uint8_t> LargeCalendarBytes() {
    CalendarContent c{DefaultSettings(), {}, {}};
    std::string title;
    while (title.size() < 300)
        title += "年間予定「\"引用\"」\t";
    // Different impossible dates keep every record.
    for (int i = 0; i < 38000; ++i)
        c.events.Insert(CSpecialDay(2027, 13 + i, 1, title + std::to_string(i)));
    return WriteCalendarFile(c);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Counts what is written and keeps nothing.
class NullBuffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int overflow(int c) override { return c; }
};

void BM_DumpLargeCalendar(benchmark::State& state) {
    const std::string path = "/tmp/tavu-bench-dump-" + std::to_string(::getpid()) + ".cln";
    const std::vector<uint8_t> bytes = LargeCalendarBytes();
    WriteFile(path, bytes);
    NullBuffer sink;
    std::ostream out(&sink);
    std::ostringstream err;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunDumpCommand(path, out, err));
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DumpLargeCalendar)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        WriteFile(argv[2], LargeCalendarBytes());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
