#pragma once

#include <map>
#include <string>

#include "shops/ProductTable.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"
#include "ui/Singlton.h"

class Text;

// Gold for score, the currency that opens the stronger engine levels. Works
// like the item shop: offers from the product file, too little gold opens
// the gold shop, one purchase closes the shop.
class ChessScoreShop : public LayerExt {
public:
    struct Product {
        int value = 0;
        int cost = 0;
    };

    // The offers by product name alone: score is never sold by the store.
    class Dispatcher : public Singlton<Dispatcher>, public ProductTable<Product> {
    public:
        void onCreate() override;
        void load(const std::string& file);

    private:
        friend class Singlton<Dispatcher>;
        Dispatcher() = default;
    };

    static IntrusivePtr<ChessScoreShop> create();
    ~ChessScoreShop() override;

    bool init() override;
    void update(float dt) override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    void appearance() override {}
    void disappearance() override;
    void fadeenter();

    void purchaseItem(rt::Ref* sender, const std::string& name);
    void cb_gold(rt::Ref* sender);
    void addShopLayer();

private:
    ChessScoreShop();
    void fetchItem(const std::string& path);

    IntrusivePtr<Text> goldLabel_;
    IntrusivePtr<Text> scoreLabel_;
    bool closing_ = false;
};

// The score shop on screen, or null.
extern ChessScoreShop* ChessScoreShop_instance;
