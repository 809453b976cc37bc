#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// A cloud document store: collections of documents, each an id and a JSON object of fields. Reads
// always ask the server (no local cache). Every request answers once, later, on the main thread
// from Poll(), with success or an error text; it never throws into the game.
class DocumentStore {
public:
    struct Document {
        std::string id;
        nlohmann::json fields = nlohmann::json::object();
    };
    using CollectionDone = std::function<void(bool ok, std::vector<Document> documents, std::string error)>;
    using DocumentDone = std::function<void(bool ok, Document document, std::string error)>;
    using WriteDone = std::function<void(bool ok, std::string error)>;

    virtual ~DocumentStore() = default;

    // Every document of a collection, in the server's order.
    virtual void ReadCollection(const std::string& collection, CollectionDone done) = 0;
    virtual void ReadDocument(const std::string& collection, const std::string& id, DocumentDone done) = 0;
    // Writes one field of an existing document; the others stay.
    virtual void UpdateField(const std::string& collection, const std::string& id, const std::string& field,
                             nlohmann::json value, WriteDone done) = 0;
    // Delivers the answers that are due; called once a frame by whoever waits for one.
    virtual void Poll() = 0;

    static DocumentStore& Instance();
    static void SetInstance(DocumentStore* store);  // nullptr restores the local stand-in
};

}  // namespace platform
