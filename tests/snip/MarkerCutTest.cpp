// The cut itself, with buffers and map windows small enough that every split of
// the marker across two of them is tried.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "snip/MarkerCut.h"
#include "support/Fakes.h"

namespace {

using qv::snip::CutResult;
using qv::snip::kIndexMarker;
using qv::test::ReadFile;
using qv::test::TempDir;
using qv::test::WriteFile;

using CutFn = CutResult (*)(int, int, std::string_view, size_t);

struct Way {
    const char* name;
    CutFn fn;
    size_t unit;  // read block or map window
};

// Runs a cut from a file holding `input` into a file; returns what it wrote.
std::string Cut(const Way& way, const std::string& input, CutResult* result = nullptr) {
    TempDir dir;
    WriteFile(dir.File("in"), input);
    int in = ::open(dir.File("in").c_str(), O_RDONLY);
    int out = ::open(dir.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    CutResult r = way.fn(in, out, kIndexMarker, way.unit);
    ::close(in);
    ::close(out);
    if (result) *result = r;
    return ReadFile(dir.File("out"));
}

std::vector<Way> Ways() {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<Way> ways;
    for (size_t chunk : {1, 2, 3, 7, 10, 11, 12, 64}) {
        ways.push_back({"stream", qv::snip::StreamUpToMarker, chunk});
        ways.push_back({"scan", qv::snip::ScanThenCopy, chunk});
    }
    for (size_t window : {page, 2 * page}) ways.push_back({"map", qv::snip::MapUpToMarker, window});
    return ways;
}

TEST(MarkerCut, EveryWayCutsAtTheFirstMarker) {
    const struct {
        std::string input;
        std::string expected;
    } cases[] = {
        {"ABC7PLUS-indexXYZ", "ABC"},
        {"7PLUS-index", ""},
        {"AB77PLUS-index", "AB7"},
        {"AB7PLUS-in", "AB7PLUS-in"},
        {"", ""},
        {"7plus-index", "7plus-index"},
        {"7PLUS-inde7PLUS-index!", "7PLUS-inde"},
        {"77777777777PLUS-index", "7777777777"},
        {std::string("\0\0007PLUS-index", 13), std::string("\0\0", 2)},
    };
    for (const Way& way : Ways()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.name) + " " + std::to_string(way.unit) + ": " + c.input);
            CutResult r;
            EXPECT_EQ(Cut(way, c.input, &r), c.expected);
            EXPECT_EQ(r.status, CutResult::Status::Copied);
            EXPECT_EQ(r.bytesWritten, c.expected.size());
            EXPECT_EQ(r.markerFound, c.expected.size() != c.input.size());
        }
    }
}

// The marker, a 7 before it and a partial marker before that, at every offset
// around the second boundary of the block or window.
TEST(MarkerCut, EverySplitAcrossTwoBlocksIsFound) {
    for (const Way& way : Ways()) {
        const size_t boundary = 2 * way.unit + (way.unit < 11 ? 11 : 0);
        for (size_t at = boundary > 35 ? boundary - 24 : 11; at <= boundary + 2; ++at) {
            SCOPED_TRACE(std::string(way.name) + " " + std::to_string(way.unit) + " at " +
                         std::to_string(at));
            std::string data(at + 11 + 3 * way.unit, '.');
            data.replace(at - 11, 11, "7PLUS-inde7");
            data.replace(at, 11, "7PLUS-index");
            ASSERT_EQ(Cut(way, data), data.substr(0, at));
            std::string partial = data;
            partial[at + 10] = 'X';  // now only a near-marker: copied whole
            ASSERT_EQ(Cut(way, partial), partial);
        }
    }
}

// The kernel copies only between files: into a pipe both ways write instead.
TEST(MarkerCut, EveryWayFallsBackToWritingIntoAPipe) {
    TempDir dir;
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::string data(3 * page, 'a');
    data.replace(2 * page - 4, 11, "7PLUS-index");
    WriteFile(dir.File("in"), data);
    for (const Way& way :
         {Way{"stream", qv::snip::StreamUpToMarker, page},
          Way{"scan", qv::snip::ScanThenCopy, page}, Way{"map", qv::snip::MapUpToMarker, page}}) {
        SCOPED_TRACE(way.name);
        int in = ::open(dir.File("in").c_str(), O_RDONLY);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::string got;
        std::thread reader([&] {
            char buf[4096];
            for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
                got.append(buf, static_cast<size_t>(n));
        });
        CutResult r = way.fn(in, fds[1], kIndexMarker, way.unit);
        ::close(fds[1]);
        reader.join();
        ::close(fds[0]);
        ::close(in);
        EXPECT_EQ(r.status, CutResult::Status::Copied);
        EXPECT_EQ(got, data.substr(0, 2 * page - 4));
    }
}

// The scan and the kernel's copy take explicit offsets: both must start where
// the input stands, not at its start, and leave it at the cut.
TEST(MarkerCut, ScanStartsAtTheInputsPosition) {
    TempDir dir;
    WriteFile(dir.File("in"), "skip" + std::string(100, 'b') + "7PLUS-index");
    int in = ::open(dir.File("in").c_str(), O_RDONLY);
    int out = ::open(dir.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_EQ(::lseek(in, 4, SEEK_SET), 4);
    CutResult r = qv::snip::ScanThenCopy(in, out, kIndexMarker, 16);
    EXPECT_EQ(::lseek(in, 0, SEEK_CUR), 104);
    ::close(in);
    ::close(out);
    EXPECT_TRUE(r.markerFound);
    EXPECT_EQ(r.bytesWritten, 100u);
    EXPECT_EQ(ReadFile(dir.File("out")), std::string(100, 'b'));
}

// The copy goes in pieces that end on 2 MiB boundaries of the file: from an
// unaligned start, up to a cut inside the first piece, a later one or the end,
// every byte arrives once and in place.
TEST(MarkerCut, ScanCopiesWholePiecesFromAnyStart) {
    TempDir dir;
    const size_t mib = size_t{1} << 20;
    std::string data(19 * mib + 1, '.');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
    for (size_t cut : {2 * mib + 3, 17 * mib - 5, data.size()}) {
        std::string input = data;
        if (cut < input.size()) input.replace(cut, 11, kIndexMarker);
        WriteFile(dir.File("in"), input);
        for (off_t start : {off_t{0}, off_t{4093}}) {
            SCOPED_TRACE("cut " + std::to_string(cut) + ", start " + std::to_string(start));
            int in = ::open(dir.File("in").c_str(), O_RDONLY);
            int out = ::open(dir.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ASSERT_EQ(::lseek(in, start, SEEK_SET), start);
            CutResult r = qv::snip::ScanThenCopy(in, out, kIndexMarker);
            ::close(in);
            ::close(out);
            EXPECT_EQ(r.status, CutResult::Status::Copied);
            EXPECT_EQ(r.markerFound, cut < data.size());
            const std::string got = ReadFile(dir.File("out"));
            ASSERT_EQ(got.size(), cut - static_cast<size_t>(start));
            EXPECT_TRUE(got == input.substr(static_cast<size_t>(start), got.size()));
        }
    }
}

TEST(MarkerCut, ReportsFailedReadsAndWrites) {
    TempDir dir;
    WriteFile(dir.File("in"), "ABC7PLUS-index");
    int in = ::open(dir.File("in").c_str(), O_RDONLY);
    int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    for (const Way& way : Ways()) {
        ::lseek(in, 0, SEEK_SET);
        CutResult r = way.fn(in, full, kIndexMarker, way.unit);
        EXPECT_EQ(r.status, CutResult::Status::WriteFailed) << way.name << " " << way.unit;
        EXPECT_EQ(r.error, ENOSPC);
    }
    ::close(full);
    int wronly = ::open(dir.File("in").c_str(), O_WRONLY);  // cannot be read
    int out = ::open(dir.File("out").c_str(), O_WRONLY | O_CREAT, 0600);
    for (CutFn fn : {CutFn{qv::snip::StreamUpToMarker}, CutFn{qv::snip::ScanThenCopy}}) {
        CutResult r = fn(wronly, out, kIndexMarker, 64);
        EXPECT_EQ(r.status, CutResult::Status::ReadFailed);
        EXPECT_EQ(r.error, EBADF);
    }
    ::close(wronly);
    ::close(out);
    ::close(in);
}

}  // namespace
