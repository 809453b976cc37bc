#pragma once
#include <map>
#include <optional>

#include "platform/DelayedAnswers.h"
#include "platform/DocumentStore.h"

namespace platform {

// Documents kept in memory, answered after a set number of polls. The base of the local stand-in
// and the test double.
class DocumentStoreMemory : public DocumentStore {
public:
    void ReadCollection(const std::string& collection, CollectionDone done) override;
    void ReadDocument(const std::string& collection, const std::string& id, DocumentDone done) override;
    void UpdateField(const std::string& collection, const std::string& id, const std::string& field,
                     nlohmann::json value, WriteDone done) override;
    void Poll() override { answers_.Poll(); }

    void Put(const std::string& collection, Document document);
    const Document* Find(const std::string& collection, const std::string& id) const;

protected:
    // Called after a write changed a collection.
    virtual void Changed(const std::string& /*collection*/) {}
    std::map<std::string, std::vector<Document>> collections_;
    DelayedAnswers answers_;
    std::optional<std::string> failure_;  // every request fails with this text
};

// The test double: answers late or fails as the test says, and counts the requests.
class DocumentStoreRecorder : public DocumentStoreMemory {
public:
    void SetAnswerDelay(int polls) { answers_.SetDelay(polls); }
    void SetFailure(std::optional<std::string> error) { failure_ = std::move(error); }
    int Reads() const { return reads_; }
    int Writes() const { return writes_; }

    void ReadCollection(const std::string& collection, CollectionDone done) override;
    void ReadDocument(const std::string& collection, const std::string& id, DocumentDone done) override;
    void UpdateField(const std::string& collection, const std::string& id, const std::string& field,
                     nlohmann::json value, WriteDone done) override;

private:
    int reads_ = 0;
    int writes_ = 0;
};

}  // namespace platform
