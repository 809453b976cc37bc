/*
 * Keeps collections in a map and answers requests by queueing closures, so a request sees the
 * documents and the failure text as they are when Poll runs it, not as they were when it was made.
 * While the delay stays the same, answers run in the order of the requests, and a read queued
 * after an update sees its result. The recorder counts requests as they are made and leaves the
 * rest to the base.
 */
#include "platform/DocumentStoreMemory.h"

namespace platform {

// Takes effect at once, without Poll, and does not call Changed. A document with a known id is
// replaced in its place, so the order stays; a new one goes to the end.
void DocumentStoreMemory::Put(const std::string& collection, Document document) {
    auto& documents = collections_[collection];
    for (auto& existing : documents)
        if (existing.id == document.id) {
            existing = std::move(document);
            return;
        }
    documents.push_back(std::move(document));
}

// The pointer leads into the collection's vector, so a later Put that makes the vector grow can
// invalidate it.
const DocumentStore::Document* DocumentStoreMemory::Find(const std::string& collection, const std::string& id) const {
    const auto found = collections_.find(collection);
    if (found == collections_.end()) return nullptr;
    for (const auto& document : found->second)
        if (document.id == id) return &document;
    return nullptr;
}

void DocumentStoreMemory::ReadCollection(const std::string& collection, CollectionDone done) {
    answers_.Add([this, collection, done = std::move(done)] {
        if (failure_) return done(false, {}, *failure_);
        const auto found = collections_.find(collection);
        // An unknown collection is a success with no documents, while a single unknown document is
        // an error in ReadDocument.
        done(true, found == collections_.end() ? std::vector<Document>{} : found->second, {});
    });
}

void DocumentStoreMemory::ReadDocument(const std::string& collection, const std::string& id, DocumentDone done) {
    answers_.Add([this, collection, id, done = std::move(done)] {
        if (failure_) return done(false, {}, *failure_);
        if (const Document* document = Find(collection, id)) return done(true, *document, {});
        done(false, {}, "No document " + collection + "/" + id);
    });
}

void DocumentStoreMemory::UpdateField(const std::string& collection, const std::string& id, const std::string& field,
                                      nlohmann::json value, WriteDone done) {
    answers_.Add([this, collection, id, field, value = std::move(value), done = std::move(done)] {
        if (failure_) return done(false, *failure_);
        auto found = collections_.find(collection);
        if (found != collections_.end())
            for (auto& document : found->second)
                if (document.id == id) {
                    // Adds the field if the document lacks it. Changed runs before done and
                    // returns nothing, so the caller hears of success even when a subclass could
                    // not save the change.
                    document.fields[field] = value;
                    Changed(collection);
                    return done(true, {});
                }
        done(false, "No document " + collection + "/" + id);
    });
}

void DocumentStoreRecorder::ReadCollection(const std::string& collection, CollectionDone done) {
    // Counted at the request, so reads that fail or are still waiting count too.
    ++reads_;
    DocumentStoreMemory::ReadCollection(collection, std::move(done));
}

void DocumentStoreRecorder::ReadDocument(const std::string& collection, const std::string& id, DocumentDone done) {
    ++reads_;
    DocumentStoreMemory::ReadDocument(collection, id, std::move(done));
}

void DocumentStoreRecorder::UpdateField(const std::string& collection, const std::string& id, const std::string& field,
                                        nlohmann::json value, WriteDone done) {
    ++writes_;
    DocumentStoreMemory::UpdateField(collection, id, field, std::move(value), std::move(done));
}

}  // namespace platform
