#pragma once
#include <filesystem>

#include "platform/DocumentStoreMemory.h"

namespace platform {

// The local stand-in: each collection is a JSON file in the data folder's "document-store"
// ({"documents": [{"id": ..., "fields": {...}}, ...]}), seeded on first use from the committed
// resource "DocumentStore/<collection>". A file that cannot be read falls back to the seed; one that
// cannot be written logs a warning and the store keeps working in memory.
class DocumentStoreLocal : public DocumentStoreMemory {
public:
    explicit DocumentStoreLocal(std::filesystem::path folder = {});

    void ReadCollection(const std::string& collection, CollectionDone done) override;
    void ReadDocument(const std::string& collection, const std::string& id, DocumentDone done) override;
    void UpdateField(const std::string& collection, const std::string& id, const std::string& field,
                     nlohmann::json value, WriteDone done) override;

    // Parses a collection file; documents without an id or with fields that are no object are skipped.
    static std::vector<Document> Parse(const std::string& text);

protected:
    void Changed(const std::string& collection) override;

private:
    void Load(const std::string& collection);
    std::filesystem::path File(const std::string& collection) const;
    std::filesystem::path folder_;
    std::map<std::string, bool> loaded_;
};

}  // namespace platform
