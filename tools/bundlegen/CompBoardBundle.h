#pragma once
// The stage board's own bundle: (path inside the bundle, bytes) of every file it holds.
#include <string>
#include <utility>
#include <vector>

namespace bundlegen {

using BundleFile = std::pair<std::string, std::string>;
std::vector<BundleFile> CompBoardBundleFiles();

}  // namespace bundlegen
