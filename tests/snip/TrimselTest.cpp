// TRIMSEL run as a process: what it prints, what it writes, how it exits.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "RunTool.h"
#include "support/Fakes.h"

namespace {

using qv::test::ReadFile;
using qv::test::RunTool;
using qv::test::TempDir;
using qv::test::ToolOptions;
using qv::test::ToolRun;
using qv::test::WriteFile;

// Expected at the start of the output whether the command line is accepted or not.
const std::string kBanner = "*** TRIMSEL/2  Version 13.8.1996\n";
// Stops right before the umlaut, whose bytes depend on the locale; the usage test adds them.
const std::string kUsageTail = " Zusatzprogramm zu Quorvalink/2 f";

std::string Trimsel() {
    return qv::test::ToolPath("TRIMSEL");
}

// The banner and the two lines naming the files, with the names exactly as passed on the command
// line. The failure tests append their message to this.
std::string Names(const std::string& in, const std::string& out) {
    return kBanner + "*** Data is read from  <" + in + ">\n*** Data is written to <" + out + ">\n";
}

// Takes options by value, so setting workDir leaves the caller's copy alone. Relative names in
// args then refer to files in dir.
ToolRun RunIn(const TempDir& dir, std::vector<std::string> args, ToolOptions options = {}) {
    options.workDir = dir.path();
    return RunTool(Trimsel(), args, options);
}

// Names in a directory without the two dot entries. Being a set, it does not depend on the order
// readdir gives, and comparing it whole also shows up stray temporary files. A directory that
// cannot be opened gives an empty set.
std::set<std::string> Listing(const std::string& path) {
    std::set<std::string> names;
    if (DIR* d = ::opendir(path.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.insert(n);
        }
        ::closedir(d);
    }
    return names;
}

// Permission bits only. stat follows links, and because st starts zeroed a failed call gives 0.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

struct CutCase {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(Trimsel, CutsAtTheFirstMarker) {
    // The explicit length of 11 keeps the leading zero byte, at which a plain C string would end:
    // five bytes, then 7PLUS, then 0x1a. The 7PLUS in it is no marker without the rest.
    const std::string binary("\0\xff\x81\r\n7PLUS\x1a", 11);
    const CutCase cases[] = {
        {"marker in the middle", "ABC7PLUS-indexXYZ", "ABC"},
        {"marker at the start", "7PLUS-index and more", ""},
        {"no marker", "ABC 7PLUS file\r\n", "ABC 7PLUS file\r\n"},
        {"marker after a 7", "AB77PLUS-index", "AB7"},
        {"ends in a partial marker", "AB7PLUS-in", "AB7PLUS-in"},
        {"empty input", "", ""},
        {"lower case is no marker", "x 7plus-index y", "x 7plus-index y"},
        {"first of two markers", "A7PLUS-indexB7PLUS-indexC", "A"},
        {"partial marker just before one", "7PLUS-inde7PLUS-index", "7PLUS-inde"},
        {"marker without its last byte", "7PLUS-inde", "7PLUS-inde"},
        {"marker at the very end", "data7PLUS-index", "data"},
        {"binary bytes kept", binary + "7PLUS-index", binary},
        {"binary without marker", binary, binary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir.File("in.7mf"), c.input);
        ToolRun run = RunIn(dir, {"in.7mf", "out.txt"});
        EXPECT_EQ(run.exitCode, 0);
        // Compares the whole output, so a successful run may print nothing after the two names.
        EXPECT_EQ(run.out, Names("in.7mf", "out.txt"));
        EXPECT_EQ(ReadFile(dir.File("out.txt")), c.expected);
        EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"in.7mf", "out.txt"}));
    }
}

// The program reads in large blocks; place markers and near-markers across the
// boundaries of every power-of-two block size from 64 KiB to 4 MiB.
TEST(Trimsel, FindsMarkersAcrossReadBoundaries) {
    TempDir dir;
    for (size_t boundary : {size_t{1} << 16, size_t{1} << 20, size_t{1} << 22}) {
        // At 0 the marker starts on the boundary, at 11 it ends just before it, and 1 to 10 split
        // it. With boundary 65536 and before 4, it starts at 65532 and has four bytes on the near
        // side.
        for (size_t before = 0; before <= 11; ++before) {
            SCOPED_TRACE("boundary " + std::to_string(boundary) + ", before " +
                         std::to_string(before));
            // A partial marker straddles the boundary one block earlier, a 7
            // stands right before the real marker.
            std::string data(boundary + 64, '.');
            size_t at = boundary - before;
            // Ten bytes starting five before the half-way point, so the near-marker is split
            // evenly there.
            data.replace(boundary / 2 - 5, 10, "7PLUS-inde");
            data.replace(at, 11, "7PLUS-index");
            // This 7 belongs to the text and must be kept. A search that takes it for the start of
            // the marker has to begin again at the next byte.
            data[at - 1] = '7';
            WriteFile(dir.File("in.7mf"), data);
            ToolRun run = RunIn(dir, {"in.7mf", "out.txt"});
            ASSERT_EQ(run.exitCode, 0);
            std::string out = ReadFile(dir.File("out.txt"));
            ASSERT_EQ(out.size(), at);
            // EXPECT_TRUE rather than EXPECT_EQ keeps up to 4 MiB of text out of a failure
            // message.
            EXPECT_TRUE(out == data.substr(0, at));
        }
    }
}

TEST(Trimsel, CommandLineWithoutTwoNamesShowsUsage) {
    struct {
        std::string lang;
        // The bytes expected for the umlaut: two in the UTF-8 locales, a single one in the C
        // locale.
        std::string umlaut;
    } const encodings[] = {{"C.UTF-8", "\xc3\xbc"}, {"de_DE.UTF-8", "\xc3\xbc"}, {"C", "\x81"}};
    for (const auto& enc : encodings) {
        for (std::vector<std::string> args : {std::vector<std::string>{}, {"in.7mf"}}) {
            SCOPED_TRACE(enc.lang + " with " + std::to_string(args.size()) + " argument(s)");
            TempDir dir;
            WriteFile(dir.File("in.7mf"), "ABC7PLUS-index");
            ToolOptions options;
            options.lang = enc.lang;
            ToolRun run = RunIn(dir, args, options);
            EXPECT_NE(run.exitCode, 0);
            EXPECT_EQ(run.out, kBanner + "TRIMSEL/2 ist ein" + kUsageTail + enc.umlaut +
                                   "r OS/2\nAufruf: TRIMSEL <dateiname.7mf> <zielname.ext>\n");
            // One name is not enough to start work: the input is still there and nothing was
            // created beside it.
            EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"in.7mf"});
        }
    }
}

TEST(Trimsel, InputThatCannotBeOpenedCreatesNoOutput) {
    TempDir dir;
    ::mkdir(dir.File("folder").c_str(), 0755);
    WriteFile(dir.File("old.txt"), "keep me");
    // A folder can be opened for reading on Linux, and only reading from it fails, so it takes a
    // different path from a missing name. Both must end in the same message.
    for (const std::string in : {"missing.7mf", "folder"}) {
        // The existing output shows that the old file is not emptied before the input has proved
        // usable.
        for (const std::string out : {"new.txt", "old.txt"}) {
            SCOPED_TRACE(in + " -> " + out);
            ToolRun run = RunIn(dir, {in, out});
            EXPECT_NE(run.exitCode, 0);
            EXPECT_EQ(run.out, Names(in, out) + "*** " + in + " not found.\a\n");
            // All four runs share the directory, so something left behind by one would also show
            // in the next.
            EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"folder", "old.txt"}));
            EXPECT_EQ(ReadFile(dir.File("old.txt")), "keep me");
        }
    }
}

TEST(Trimsel, OutputThatCannotBeCreatedIsReported) {
    TempDir dir;
    WriteFile(dir.File("in.7mf"), "ABC7PLUS-index");
    ::mkdir(dir.File("folder").c_str(), 0755);
    // Covers, among others, a path through directories that do not exist and a name already taken
    // by a folder.
    for (const std::string out : {"no/such/dir/out.txt", "folder", ""}) {
        SCOPED_TRACE("'" + out + "'");
        ToolRun run = RunIn(dir, {"in.7mf", out});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(run.out, Names("in.7mf", out) + "\nCannot create " + out + ".\n");
        EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"folder", "in.7mf"}));
    }
}

TEST(Trimsel, FailedWriteKeepsTheOldOutputAndSaysSo) {
    TempDir dir;
    WriteFile(dir.File("in.7mf"), std::string(100000, 'z') + "7PLUS-index");
    WriteFile(dir.File("out.txt"), "old contents");
    ToolOptions options;
    // The text before the marker is 100000 bytes, so writing it must fail at 4096. RunTool has the
    // child ignore SIGXFSZ, which turns this into a write error instead of a kill.
    options.fileSizeLimit = 4096;
    ToolRun run = RunIn(dir, {"in.7mf", "out.txt"}, options);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out.substr(0, Names("in.7mf", "out.txt").size()), Names("in.7mf", "out.txt"));
    // Searched for rather than compared whole, which leaves open what follows the name in the
    // message.
    EXPECT_NE(run.out.find("\nCannot write out.txt"), std::string::npos) << run.out;
    // Holds only if the old file is left untouched until the new text is completely written.
    EXPECT_EQ(ReadFile(dir.File("out.txt")), "old contents");
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"in.7mf", "out.txt"}));

    // A device is written directly; a full one is a failure, not a copy.
    run = RunIn(dir, {"in.7mf", "/dev/full"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.out.find("\nCannot write /dev/full"), std::string::npos) << run.out;
}

TEST(Trimsel, ReplacesAnExistingOutputWhole) {
    TempDir dir;
    WriteFile(dir.File("in.7mf"), "short7PLUS-index");
    // Far longer than the five bytes that replace it, so any leftover tail would show.
    WriteFile(dir.File("out.txt"), std::string(5000, 'o'));
    ::chmod(dir.File("out.txt").c_str(), 0640);
    ASSERT_EQ(RunIn(dir, {"in.7mf", "out.txt"}).exitCode, 0);
    EXPECT_EQ(ReadFile(dir.File("out.txt")), "short");
    // The mode set above has to survive the replacement, however the new contents get there.
    EXPECT_EQ(ModeOf(dir.File("out.txt")), 0640u);

    // A link to the output stays a link; its target gets the text.
    WriteFile(dir.File("target.txt"), "old");
    // The relative target is resolved from the link's own directory, so it means target.txt beside
    // it.
    ASSERT_EQ(::symlink("target.txt", dir.File("link.txt").c_str()), 0);
    ASSERT_EQ(RunIn(dir, {"in.7mf", "link.txt"}).exitCode, 0);
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and could not tell whether it had been
    // replaced by a file.
    ASSERT_EQ(::lstat(dir.File("link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(dir.File("target.txt")), "short");

    // New files follow the umask.
    ToolOptions options;
    options.umask = 027;
    ASSERT_EQ(RunIn(dir, {"in.7mf", "new.txt"}, options).exitCode, 0);
    // 0666 under a umask of 027 leaves 0640.
    EXPECT_EQ(ModeOf(dir.File("new.txt")), 0640u);
    EXPECT_EQ(Listing(dir.path()),
              (std::set<std::string>{"in.7mf", "out.txt", "target.txt", "link.txt", "new.txt"}));
}

TEST(Trimsel, CutsAFileInPlace) {
    TempDir dir;
    WriteFile(dir.File("file.7mf"), "ABC7PLUS-indexXYZ");
    // Input and output are the same file, so emptying the output on opening would destroy the text
    // before it is read.
    ToolRun run = RunIn(dir, {"file.7mf", "file.7mf"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadFile(dir.File("file.7mf")), "ABC");
    EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"file.7mf"});
}

TEST(Trimsel, ReadsFromAPipe) {
    TempDir dir;
    ToolOptions options;
    options.stdinData = "ABC7PLUS-indexXYZ";
    // Behind /dev/stdin is a pipe here, which can be neither mapped nor repositioned and has no
    // size to ask for, so the program has to manage with plain reads.
    ToolRun run = RunIn(dir, {"/dev/stdin", "out.txt"}, options);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadFile(dir.File("out.txt")), "ABC");
}

// A 7PLUS-like block with near-markers, of a length that is no power of two, so
// that its partial markers fall on every kind of offset against the reads.
std::string FillerBlock() {
    std::string block;
    // Each line is 73 bytes, so the loop ends after 891 lines with 65043 bytes. No line holds a
    // whole marker: a digit, a capital X or lower case spoils each one.
    for (int line = 0; block.size() < 65000; ++line) {
        block += " go_7+. 007 of 042 DATEI.ZIP 7PLUS-inde";
        block += static_cast<char>('0' + line % 10);
        block += " AB77PLUS-indeX 7plus-index \xb0\xb1\xb2\r\n";
    }
    // Pads with 478 zero bytes. At 65521 bytes, each repetition moves 15 bytes against a 64 KiB
    // block, and the zeros keep a marker from forming where two copies meet.
    block.resize(65521);
    return block;
}

TEST(Trimsel, CutsAHugeFileNearItsEndInConstantMemory) {
    TempDir dir;
    const std::string block = FillerBlock();
    // Three bytes of the marker lie before the 320 MiB line and eight after it.
    const size_t cut = (size_t{320} << 20) - 3;  // the marker straddles a MiB boundary
    {
        int fd = ::open(dir.File("big.7mf").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        std::string chunk;
        for (size_t pos = 0; pos < cut;) {
            // Whole blocks are added until the chunk reaches 4 MiB, which takes 65 of them, so the
            // next chunk again starts at the beginning of a block. The last one is trimmed to end
            // at cut.
            chunk.clear();
            while (chunk.size() < (size_t{4} << 20) && pos + chunk.size() < cut) chunk += block;
            chunk.resize(std::min(chunk.size(), cut - pos));
            ASSERT_EQ(::write(fd, chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
            pos += chunk.size();
        }
        // Text after the marker, which must not reach the output.
        std::string tail = "7PLUS-index\r\n" + block.substr(0, 2000);
        ASSERT_EQ(::write(fd, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
        ::close(fd);
    }
    ToolRun run = RunIn(dir, {"big.7mf", "big.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // A tenth of the input's size. Resident pages of a mapped file count too, so mapping the whole
    // input and keeping it resident would also fail.
    EXPECT_LT(run.maxRssKb, 32 * 1024) << "the input must be streamed, not loaded";

    int fd = ::open(dir.File("big.txt").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Exactly one block long, so each full read starts at a block's beginning and can be compared
    // with block itself. The last read is shorter, 11276 bytes, hence the substr.
    std::vector<char> buf(block.size());
    size_t pos = 0;
    for (;;) {
        ssize_t n = ::read(fd, buf.data(), buf.size());
        ASSERT_GE(n, 0);
        if (n == 0) break;
        ASSERT_EQ(std::string_view(buf.data(), static_cast<size_t>(n)),
                  std::string_view(block).substr(0, static_cast<size_t>(n)))
            << "at byte " << pos;
        pos += static_cast<size_t>(n);
    }
    ::close(fd);
    // The comparisons above would also accept an output that stops too early; the total rules that
    // out.
    EXPECT_EQ(pos, cut);
}

}  // namespace
