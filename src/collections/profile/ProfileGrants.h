#pragma once
// What start-up grants the profile once the account is known: the avatars of the chapters the
// player has passed, for ever and only when missing.
namespace tessavel::profile {

void GrantStartupAvatars();

}  // namespace tessavel::profile
