#pragma once
// `tessavel --demo store`: a few store products with their buy buttons over a plain backdrop, on the
// installed purchase service (the desktop store), for a developer to see the buy sheet and the
// ledger's answers. The demo starts the services and the store at once, answers every delivered
// purchase Complete after checking its receipt, and lists every listener call, newest first
// ("StoreDemo/Log/Line0"); the last delivered order's id shows under the list ("StoreDemo/LastOrder").
namespace engine {
class GameObject;
}

namespace tessavel {

engine::GameObject* BuildStoreDemo();

}  // namespace tessavel
