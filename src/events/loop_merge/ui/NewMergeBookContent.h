#pragma once
// The code-built templates of the collection book: the book panel, its page block and item cell,
// the first-time item page and the single award panel.

namespace engine {
class AssetStore;
}

namespace tessavel {

void RegisterNewMergeBookTemplates(engine::AssetStore& store);

}  // namespace tessavel
