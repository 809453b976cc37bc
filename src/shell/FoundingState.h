#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Texture.h"

namespace shell {

// Where the founding writes. The game writes to the store (`Data`); tests put a recorder in front of it
// to check the order of the rows.
class StoreWriter {
public:
    virtual ~StoreWriter() = default;
    virtual void SetInt(const std::string& key, int value);
    virtual void SetLong(const std::string& key, std::int64_t value);
    virtual void SetFloat(const std::string& key, float value);
    virtual void SetString(const std::string& key, const std::string& value);
    virtual void SetBool(const std::string& key, bool value);
    virtual void SetIntArray(const std::string& key, const std::vector<int>& value);
    virtual void SetLongArray(const std::string& key, const std::vector<std::int64_t>& value);
    virtual void SetIntSetting(const std::string& key, int value);
    virtual void SetBoolSetting(const std::string& key, bool value);
    virtual int GetInt(const std::string& key, int defaultValue = 0);  // reads back from the store
};

// The choices of the new-game wizard.
struct NewGameChoice {
    std::string companyName;
    int mode = -1;       // 0 normal, 1 easier, 2 hard; negative: none chosen (stored as 0)
    int component = 0;   // the first product line, office id 0..3
    int logoId = 0;      // built-in logo index
    std::optional<engine::Bitmap> galleryPicture;  // a picture from the gallery instead of the built-in logo
    std::string version;  // the running application version
};

// The world a new company starts in: the player's money and office, price caps and category
// popularities, and the twelve rivals' value, fans, research, revenue, product lines and levels.
class FoundingState {
public:
    // Founds the game in a new last slot (the first number from the count on that holds no game; what an
    // unfounded slot left under it is cleared), loads the slot, writes every founding row and saves. False when a gallery logo could not be written; the
    // slot then carries the built-in logo and is complete all the same.
    static bool ApplyNewGame(const NewGameChoice& choice, engine::Random& random = engine::Random::Instance(),
                             StoreWriter* writer = nullptr);

    // The rows from the balance to the category popularities, in their order.
    static void ResetAll(const NewGameChoice& choice, engine::Random& random, StoreWriter& writer);
    static void InitializeCompanies(engine::Random& random, StoreWriter& writer);
    static void CategoryPopularity(engine::Random& random, StoreWriter& writer);
    static std::vector<int> GenerateSmartphoneStartValues(engine::Random& random);
    static std::vector<int> GenerateTabletStartValues(engine::Random& random);

    // The fixed figures of the rivals, by company id.
    static const std::vector<std::int64_t>& MonthlyRevenue(int company);
    static constexpr std::int64_t StartBalance = 15'000'000;
    static const std::vector<int>& ExcludedSmartphoneKeys();
    static const std::vector<int>& ExcludedTabletKeys();
    static std::int64_t FirstRent(int mode);
};

}  // namespace shell
