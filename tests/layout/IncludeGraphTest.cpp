// The folder graph of src/README.md holds for every #include in src: a folder
// includes only itself and what it stands on, and the graph has no cycle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// Turns the folder table of src/README.md into a map from folder to the folders it names, then
// holds the real tree against it. ParseGraph builds the map, NodeOf places a path in it, and Reach
// walks it down from one folder, gathering what that folder may include or spelling out a cycle.
// The fixture loads the map anew for each of its tests, and these compare it with the directories,
// the quoted includes and the library calls in CMakeLists.txt. QV_SOURCE_DIR names the source
// tree; without it the paths are relative to the working directory.
std::string SourceDir() {
    const char* dir = std::getenv("QV_SOURCE_DIR");
    return dir ? dir : "";
}

// A file that cannot be opened gives an empty string and no error, so callers have to notice
// missing content themselves, as SetUp does by the size of the graph.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The rows "| `folder` | `a`, `b` |" of the table.
Graph ParseGraph(const std::string& readme) {
    Graph g;
    std::istringstream lines(readme);
    // The first cell must be one back-quoted name, which keeps a heading or a dashed rule out of
    // the graph. The trailing \s* also takes the carriage return that a binary read leaves at the
    // end of a line.
    const std::regex row(R"(^\| `([a-z0-9/]+)` \|(.*)\|\s*$)"), name("`([a-z0-9/]+)`");
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        // A named copy, because the regex iterator points into the string for as long as the loop
        // runs.
        const std::string rest = m[2];
        // The entry is made before any name is found, so a folder that stands on nothing is still
        // in the graph, with an empty set.
        auto& on = g[m[1]];
        for (std::sregex_iterator it(rest.begin(), rest.end(), name), end; it != end; ++it)
            on.insert((*it)[1]);
    }
    return g;
}

// The folder of the graph a path lies in: the longest entry that is a prefix.
std::string NodeOf(const Graph& g, const std::string& relPath) {
    std::string best;
    // The slash is part of the prefix, so `sound` does not claim soundx/A.h. For
    // sound/mmpm/QvMmpm.h both `sound` and `sound/mmpm` fit, and the longer one wins. If no entry
    // fits, the result stays empty.
    for (const auto& [node, on] : g)
        if (relPath.rfind(node + "/", 0) == 0 && node.size() > best.size()) best = node;
    return best;
}

// What a folder may include: itself and all it stands on, directly or not.
// A folder met again on its own way down is a cycle.
bool Reach(const Graph& g, const std::string& node, std::vector<std::string>& way,
           std::set<std::string>& out, std::string& cycle) {
    // Only the way down to this folder counts, not everything in out: a folder reached over two
    // separate branches is no cycle and is simply walked again.
    for (const std::string& w : way)
        if (w == node) {
            for (const std::string& x : way) cycle += x + " -> ";
            cycle += node;
            return false;
        }
    out.insert(node);
    way.push_back(node);
    // A name without a row of its own is a dead end here, not an error;
    // HasNoCycleAndNamesEveryFolder reports it.
    auto it = g.find(node);
    if (it != g.end())
        for (const std::string& on : it->second)
            if (!Reach(g, on, way, out, cycle)) return false;
    // Taken off again so that the next branch does not meet this folder on its way. After a false
    // return the way is left as it was, so it must not be used for another walk.
    way.pop_back();
    return true;
}

struct Include {
    std::string file;
    int line;
    std::string target;
};

std::vector<Include> IncludesOf(const fs::path& root) {
    std::vector<Include> found;
    // Only the quoted form counts, not angle brackets. The anchor at the line start passes over an
    // include behind a // comment.
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::istringstream lines(Read(e.path()));
        std::string line;
        // Lines are counted from 1, to match what an editor shows in the failure text.
        for (int n = 1; std::getline(lines, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, include))
                found.push_back({fs::relative(e.path(), root).string(), n, m[1]});
        }
    }
    return found;
}

class IncludeGraph : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::path(SourceDir()) / "src";
        graph = ParseGraph(Read(root / "README.md"));
        // A fatal failure here keeps the test body from running; with an empty graph the include
        // check would find nothing to complain about and pass.
        ASSERT_GE(graph.size(), 10u) << "no folder table in src/README.md";
    }
    fs::path root;
    Graph graph;
};

TEST_F(IncludeGraph, HasNoCycleAndNamesEveryFolder) {
    for (const auto& [node, on] : graph) {
        // A fresh way for every start, since a walk that finds a cycle leaves its way filled.
        std::vector<std::string> way;
        std::set<std::string> reach;
        std::string cycle;
        EXPECT_TRUE(Reach(graph, node, way, reach, cycle)) << cycle;
        for (const std::string& o : on) EXPECT_TRUE(graph.count(o)) << node << " stands on " << o;
    }
    // Only the direct subfolders of src need a row by this check; a nested one such as
    // `sound/mmpm` may have its own but is not asked for.
    for (const auto& e : fs::directory_iterator(root)) {
        if (e.is_directory()) {
            EXPECT_TRUE(graph.count(e.path().filename().string()))
                << e.path().filename() << " is not in the folder graph";
        }
    }
}

TEST_F(IncludeGraph, EveryIncludeGoesDownTheGraph) {
    std::map<std::string, std::set<std::string>> allowed;
    std::vector<std::string> broken;
    for (const Include& inc : IncludesOf(root)) {
        const std::string from = NodeOf(graph, inc.file);
        // The target is looked up as written, so includes of other folders have to be spelled from
        // src, like "core/MessageIds.h".
        const std::string to = NodeOf(graph, inc.target);
        if (to.empty()) continue;  // a file of the same folder, or not ours
        if (from.empty()) {
            broken.push_back(inc.file + ": in no folder of the graph");
            continue;
        }
        // The walk is done once per including folder and kept. Its result is not looked at: a
        // cycle is the first test's to report.
        if (!allowed.count(from)) {
            std::vector<std::string> way;
            std::string cycle;
            Reach(graph, from, way, allowed[from], cycle);
        }
        // Reach puts the folder itself into the set too, so including a header of the same folder
        // by its full path is allowed.
        if (!allowed[from].count(to))
            broken.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target +
                             " (" + from + " does not stand on " + to + ")");
    }
    std::string all;
    for (const std::string& b : broken) all += "\n  " + b;
    EXPECT_TRUE(broken.empty()) << broken.size() << " includes break the graph:" << all;
}

// Each folder library links just the folder libraries it stands on.
TEST_F(IncludeGraph, TheFolderLibrariesLinkAsTheGraphSays) {
    const std::string cmake = Read(root / "CMakeLists.txt");
    // The first group is the library's name and the second everything up to the closing bracket,
    // where each qv_ word counts as a link.
    const std::regex lib(R"(qv_folder_library\((\w+)([^)]*)\))"), link(R"(qv_(\w+))");
    std::set<std::string> libraries;
    // All names are gathered first, because a library may link one that is declared further down
    // in the file.
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), lib), end; it != end; ++it)
        libraries.insert((*it)[1]);
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), lib), end; it != end; ++it) {
        const std::string dir = (*it)[1], rest = (*it)[2];
        std::set<std::string> links, expected;
        for (std::sregex_iterator l(rest.begin(), rest.end(), link), e; l != e; ++l)
            links.insert((*l)[1]);
        ASSERT_TRUE(graph.count(dir)) << dir;
        // Only the direct neighbours in the table are expected, not what they stand on in turn,
        // and a folder without a library of its own is left out.
        for (const std::string& on : graph.at(dir))
            if (libraries.count(on)) expected.insert(on);
        EXPECT_EQ(links, expected) << "qv_" << dir;
    }
    // If the pattern matched nothing, the loop above would pass without comparing anything.
    EXPECT_GE(libraries.size(), 10u);
}

// The checks above on a small tree that breaks them.
TEST(IncludeGraphCheck, FindsAnUpwardIncludeAndACycle) {
    const Graph g = ParseGraph(
        "| `core` | `platform` |\n| `platform` | |\n| `link` | `core` |\n| `x` | `y` |\n"
        "| `y` | `x` |\n| `sound/mmpm` | |\n| `sound` | `core` |\n");
    EXPECT_EQ(NodeOf(g, "sound/mmpm/QvMmpm.h"), "sound/mmpm");
    EXPECT_EQ(NodeOf(g, "sound/SoundLibrary.h"), "sound");
    EXPECT_EQ(NodeOf(g, "soundx/A.h"), "");
    std::vector<std::string> way;
    std::set<std::string> reach;
    std::string cycle;
    ASSERT_TRUE(Reach(g, "link", way, reach, cycle));
    // The start folder belongs to its own reach, and platform comes in only by way of core.
    EXPECT_EQ(reach, (std::set<std::string>{"link", "core", "platform"}));
    // The way needs no clearing: the successful walk has taken off all it put on.
    reach.clear();
    EXPECT_FALSE(Reach(g, "x", way, reach, cycle));
    EXPECT_EQ(cycle, "x -> y -> x");
}

}  // namespace
