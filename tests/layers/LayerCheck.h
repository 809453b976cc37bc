/*
 * ReadOrder turns the order file into an Order, and Breaches walks the tree against it and returns
 * its findings as text, so an empty vector means the order holds. A folder's place is its position
 * in the file, and an include may go to the same place or a lower one. The test that calls both
 * decides what a finding means.
 */
#pragma once
// Reads cmake/layers.txt and every #include "folder/..." under a tree's src/, and lists each include that
// reaches a folder placed above the including file's own (or a folder the order does not know).
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace layers {

struct Order {
    std::map<std::string, int> rank;  // folder -> place, lowest first
    std::vector<std::string> folders;
};

// A file that cannot be opened gives an empty Order, and Breaches then reports each source file
// that lies in a folder.
inline Order ReadOrder(const std::filesystem::path& file) {
    Order order;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const auto end = line.find_first_of(" \t", start);
        // Only the first word of a line counts, so a note may follow the folder name.
        const std::string folder = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A repeated folder keeps its first rank, because emplace does not overwrite, but still
        // adds an entry to folders and moves later ranks up by one.
        order.rank.emplace(folder, static_cast<int>(order.folders.size()));
        order.folders.push_back(folder);
    }
    return order;
}

// One line per breach: "src/shell/A.cpp:12: shell includes market/B.h, which lies above it".
inline std::vector<std::string> Breaches(const std::filesystem::path& root, const Order& order) {
    namespace fs = std::filesystem;
    static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/[^"]*")");
    std::vector<std::string> found;
    const fs::path src = root / "src";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the findings comparable with an exact
    // list.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string ext = file.extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".inc") continue;
        const fs::path relative = fs::relative(file, src);
        const std::string shown = "src/" + relative.generic_string();
        const bool top = relative.parent_path().empty();  // src/main.cpp stands above every folder
        const std::string own = top ? std::string() : relative.begin()->string();
        // One finding stands for the whole file, since without a rank its includes cannot be
        // compared.
        if (!top && !order.rank.count(own)) {
            found.push_back(shown + ": the folder " + own + " has no place in cmake/layers.txt");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const std::string target = match[1];
            const auto it = order.rank.find(target);
            // An unknown prefix counts only if src/ has such a folder, so a quoted library header
            // passes.
            if (it == order.rank.end()) {
                if (fs::is_directory(src / target))
                    found.push_back(shown + ":" + std::to_string(number) + ": includes " + target +
                                    "/, a folder with no place in cmake/layers.txt");
                continue;
            }
            // With low at 0 and high at 1, low including high gives 1 > 0, a breach; equal ranks
            // pass.
            if (!top && it->second > order.rank.at(own))
                found.push_back(shown + ":" + std::to_string(number) + ": " + own + " includes " +
                                line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1) +
                                ", which lies above it");
        }
    }
    return found;
}

}  // namespace layers
