/*
 * Adds disk persistence to the in-memory store. Each request first checks the collection name,
 * then loads that collection once, from its file or else from the seed resource, and hands over to
 * the base class, which queues the answer. Loading happens at the request and the lookup when the
 * answer is polled, so the data is in place by then. A successful field update calls back into
 * Changed, which rewrites the collection's whole file.
 */
#include "platform/DocumentStoreLocal.h"

#include <algorithm>
#include <cctype>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {

namespace {
// Collection names become file names: letters, digits, '_' and '-' only.
bool SafeName(const std::string& name) {
    // With '.' and '/' left out, a name such as "../x" cannot lead out of the folder. The unsigned
    // char parameter matters, since std::isalnum is undefined for negative values.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}
}  // namespace

DocumentStoreLocal::DocumentStoreLocal(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path DocumentStoreLocal::File(const std::string& collection) const {
    const auto folder = folder_.empty() ? engine::FileSystem::DataFolder() / "document-store" : folder_;
    return folder / (collection + ".json");
}

std::vector<DocumentStore::Document> DocumentStoreLocal::Parse(const std::string& text) {
    std::vector<Document> documents;
    // The false argument turns parse exceptions off: bad text gives a discarded value, which is no
    // object, so the result is an empty list.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("documents") || !json["documents"].is_array()) return documents;
    for (const auto& entry : json["documents"]) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) continue;
        if (!entry.contains("fields") || !entry["fields"].is_object()) continue;
        documents.push_back({entry["id"].get<std::string>(), entry["fields"]});
    }
    return documents;
}

void DocumentStoreLocal::Load(const std::string& collection) {
    if (loaded_[collection]) return;
    // Set before reading, so a collection with neither file nor seed is not looked for again, and
    // a later request cannot replace the documents in memory.
    loaded_[collection] = true;
    std::optional<std::string> text = engine::FileSystem::ReadText(File(collection));
    if (text) {
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        // Only text that is not JSON falls back to the seed. Valid JSON of another shape, such as
        // [], is kept, and Parse makes an empty collection of it.
        if (json.is_discarded()) {
            engine::Log::Warning("Document store: unreadable " + File(collection).string() + ", using the seed");
            text.reset();
        }
    }
    if (!text) text = engine::Resources::LoadText("DocumentStore/" + collection);
    if (text) collections_[collection] = Parse(*text);
}

void DocumentStoreLocal::Changed(const std::string& collection) {
    nlohmann::json out = {{"documents", nlohmann::json::array()}};
    for (const auto& document : collections_[collection])
        out["documents"].push_back({{"id", document.id}, {"fields", document.fields}});
    const auto file = File(collection);
    // The error code keeps a failed folder creation from throwing; the write below reports the
    // trouble.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (!engine::FileSystem::WriteAtomic(file, out.dump(1)))
        engine::Log::Warning("Document store: could not write " + file.string());
}

void DocumentStoreLocal::ReadCollection(const std::string& collection, CollectionDone done) {
    if (!SafeName(collection)) {
        // Refusals are queued as well, so the caller is answered from Poll and not from inside its
        // own call.
        answers_.Add([done = std::move(done)] { done(false, {}, "Invalid collection name"); });
        return;
    }
    Load(collection);
    DocumentStoreMemory::ReadCollection(collection, std::move(done));
}

void DocumentStoreLocal::ReadDocument(const std::string& collection, const std::string& id, DocumentDone done) {
    if (!SafeName(collection)) {
        answers_.Add([done = std::move(done)] { done(false, {}, "Invalid collection name"); });
        return;
    }
    Load(collection);
    DocumentStoreMemory::ReadDocument(collection, id, std::move(done));
}

void DocumentStoreLocal::UpdateField(const std::string& collection, const std::string& id, const std::string& field,
                                     nlohmann::json value, WriteDone done) {
    if (!SafeName(collection)) {
        answers_.Add([done = std::move(done)] { done(false, "Invalid collection name"); });
        return;
    }
    Load(collection);
    DocumentStoreMemory::UpdateField(collection, id, field, std::move(value), std::move(done));
}

}  // namespace platform
