#pragma once

#include <map>
#include <string>

#include "shops/ProductTable.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"
#include "ui/Singlton.h"

class Text;

// Gold for hints, takebacks and revives. Each offer is a button of the
// layout; what it costs and grants comes from the product file. Too little
// gold opens the gold shop on top; one purchase closes the shop.
class ChessItemShop : public LayerExt {
public:
    struct Product {
        int hint = 0;
        int takeback = 0;
        int relife = 0;
        int cost = 0;
    };

    // The offers by product key: the configured store prefix and the name.
    class Dispatcher : public Singlton<Dispatcher>, public ProductTable<Product> {
    public:
        using Product = ChessItemShop::Product;

        void onCreate() override;
        // Replaces the table with the products of `file`, keyed `prefix` + name.
        void load(const std::string& file, const std::string& prefix);

    private:
        friend class Singlton<Dispatcher>;
        Dispatcher() = default;
    };

    static IntrusivePtr<ChessItemShop> create();
    ~ChessItemShop() override;

    bool init() override;
    void update(float dt) override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    // The entrance is fadeenter's, made once in init.
    void appearance() override {}
    void disappearance() override;
    void fadeenter();

    void cb_purchase(rt::Ref* sender, const std::string& name);
    void cb_gold(rt::Ref* sender);
    void cb_back(rt::Ref* sender);

private:
    ChessItemShop();
    void buildItem(const std::string& path);
    static std::string productKey(const std::string& name);

    IntrusivePtr<Text> goldLabel_;
    bool closing_ = false;
};

// The item shop on screen, or null.
extern ChessItemShop* ChessItemShop_instance;
