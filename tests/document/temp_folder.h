// A fresh folder under /tmp for each test of files on disk, removed with everything in it.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/tavu-files-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        dir_ = templ;
    }
    void TearDown() override {
        ::chmod(dir_.c_str(), 0755); // a test may have made it read-only
        const std::string cmd = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The names in the folder, "." and ".." left out.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        if (DIR* d = ::opendir(dir_.c_str())) {
            while (const dirent* e = ::readdir(d)) {
                const std::string name = e->d_name;
                if (name != "." && name != "..")
                    names.insert(name);
            }
            ::closedir(d);
        }
        return names;
    }
    size_t FileCount() const { return Names().size(); }

    std::string dir_;
};
