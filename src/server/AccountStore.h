#pragma once
// What the accounts and the cloud documents keep: accounts, sessions, used id tokens, sign-in
// attempts, the token signing key and the players' documents. Every piece of the service's state
// is here, so several servers on one store answer alike. Secrets arrive already hashed: a session
// is kept by the SHA-256 of its token, a password by its scrypt hash. Every call throws StoreError
// (server/Store.h) when the store cannot do its work, and is safe from several threads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Documents.h"

namespace server {

struct Account {
    std::string userId;
    std::string name;  // the sign-in name, unique
    std::string displayName;
    std::string passwordHash;  // never printed nor answered
    int64_t created = 0;       // milliseconds since 1970
};

struct StoredDocument {
    DocPath path;
    std::string fields;   // compact JSON
    int64_t updated = 0;  // milliseconds since 1970
};

class AccountStore {
public:
    virtual ~AccountStore() = default;

    // False, storing nothing, when the name or the user id is taken.
    virtual bool CreateAccount(const Account& account) = 0;
    virtual std::optional<Account> FindAccountByName(const std::string& name) = 0;
    virtual std::optional<Account> FindAccount(const std::string& userId) = 0;
    // Every account, oldest first.
    virtual std::vector<Account> ListAccounts() = 0;
    // The account, its sessions and its documents, in one transaction; false when there was none.
    virtual bool DeleteAccount(const std::string& userId) = 0;

    // The key id tokens are signed with: the stored one, or `fresh` stored now when there is none
    // yet (several servers starting at once agree on one).
    virtual std::string SigningKey(const std::string& fresh) = 0;
    // Marks a token id used until `expiresMs` (after which it is forgotten: the token has expired by
    // then). False when it was used before.
    virtual bool UseTokenId(const std::string& tokenId, int64_t expiresMs, int64_t nowMs) = 0;
    // Records an attempt under every key unless one of them already has `limit` attempts after
    // `sinceMs`; false (recording nothing) then. Older attempts are forgotten.
    virtual bool TryAttempt(const std::vector<std::string>& keys, int64_t nowMs, int64_t sinceMs,
                            int limit) = 0;

    virtual void AddSession(const std::string& tokenHash, const std::string& userId, int64_t createdMs) = 0;
    // The user id of a live session.
    virtual std::optional<std::string> SessionUser(const std::string& tokenHash) = 0;
    // False when there was no such session.
    virtual bool DeleteSession(const std::string& tokenHash) = 0;

    // The fields of a document; none when it does not exist.
    virtual std::optional<std::string> GetDocument(const DocPath& path) = 0;
    // A player's documents by name.
    virtual std::vector<StoredDocument> ListDocuments(const std::string& userId) = 0;
    // Applies every write in order, all in one transaction, or none of them. The writes' accounts
    // are read in that transaction: false, writing nothing, when one no longer exists (deleted by
    // another server since its session was checked).
    virtual bool Commit(const std::vector<DocWrite>& writes, int64_t nowMs) = 0;
};

}  // namespace server
