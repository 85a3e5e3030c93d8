// Output that cannot be written: the commands say so and exit 1 instead of reporting success.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/dump_command.h"
#include "cli/holidays_command.h"
#include "cli/standard_output.h"
#include "document/calendar_file.h"

namespace {

// Takes every write into its buffer and fails when it is flushed, as standard output does on a
// full disk: the failure shows only at the end.
class FullDisk : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int sync() override { return -1; }
};

// Fails at the first write already.
class ClosedPipe : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(StandardOutput, FailedWritesAreReportedWithExit1) {
    const std::string calendar = ::testing::TempDir() + "small.cln";
    const std::vector<uint8_t> bytes = WriteCalendarFile({DefaultSettings(), {}, {}});
    std::ofstream(calendar, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    FullDisk full;
    ClosedPipe closed;
    for (std::streambuf* buffer :
         {static_cast<std::streambuf*>(&full), static_cast<std::streambuf*>(&closed)}) {
        std::ostream out(buffer);
        std::ostringstream err;
        EXPECT_EQ(RunHolidaysCommand("2027", out, err), 1);
        EXPECT_EQ(err.str(), "tavucal: 標準出力に書き込めません\n");
        std::ostream out2(buffer);
        std::ostringstream err2;
        EXPECT_EQ(RunDumpCommand(calendar, out2, err2), 1);
        EXPECT_EQ(err2.str(), "tavucal: 標準出力に書き込めません\n");
    }
    // A wrong year stays wrong use, and an earlier failure is not reported twice.
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(RunHolidaysCommand("20x7", out, err), 2);
    EXPECT_EQ(err.str().find("標準出力"), std::string::npos);
    EXPECT_EQ(FinishOutput(out, err, 1), 1);
    EXPECT_EQ(err.str().find("標準出力"), std::string::npos);
    std::ostringstream fine;
    EXPECT_EQ(FinishOutput(fine, err, 0), 0);
}

} // namespace
