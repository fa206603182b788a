#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Generators.h"

namespace contentgen {

namespace {

// Invented first names: an opening syllable, a middle one and an ending, walked in a fixed
// stride so that neighbouring names differ; none is a real person's name on purpose.
constexpr const char* kOpen[] = {"Ka",  "Lo",  "Mi", "Ra", "Ve", "Su", "No",  "Ti", "Ba", "Eli",
                                 "Ora", "Fen", "Ju", "Pa", "Se", "Do", "Ari", "Qu", "Zo", "Ny"};
constexpr const char* kMiddle[] = {"", "la", "ri", "ve", "mo", "sa", "di", "ne"};
constexpr const char* kEnd[] = {"ra", "lin", "mo", "vi", "sa", "ren", "da", "no", "bel", "tis", "ka", "wen"};
constexpr int kNames = 150;

}  // namespace

std::vector<std::string> RobotNickNames() {
    std::set<std::string> seen;
    std::vector<std::string> names;
    const int opens = int(std::size(kOpen)), middles = int(std::size(kMiddle)), ends = int(std::size(kEnd));
    const int total = opens * middles * ends;
    // 7 shares no factor with the table's size (20 * 8 * 12), so the walk meets every combination once.
    for (int step = 0, i = 0; step < total && int(names.size()) < kNames; ++step, i = (i + 7 * 97) % total) {
        const int open = i % opens, middle = (i / opens) % middles, end = i / (opens * middles);
        std::string name = std::string(kOpen[open]) + kMiddle[middle] + kEnd[end];
        if (name.size() > 9 || !seen.insert(name).second) continue;
        names.push_back(std::move(name));
    }
    return names;
}

TextFile NickNamesFile() {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& name : RobotNickNames()) list.push_back(name);
    return {"Config/NickNames.txt", list.dump(1) + "\n"};
}

}  // namespace contentgen
