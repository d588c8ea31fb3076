#pragma once

#include <map>
#include <string>

#include "platform/Inapp.h"
#include "shops/ProductTable.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"
#include "ui/Singlton.h"

class Text;

// Gold packs for money through the host's store, or a rewarded video. The
// store answers on the host's thread; the answer is handed to the main
// thread, credited to the profile and consumed there, so that each paid
// pack is credited once, even when the shop has closed meanwhile.
class ChessShopLayer : public LayerExt {
public:
    struct Product {
        int value = 0;
        std::string valueText;
        std::string price;
        std::string priceIos;
    };

    // The packs by store product id: the configured prefix and the name.
    class Dispatcher : public Singlton<Dispatcher>, public ProductTable<Product> {
    public:
        void onCreate() override;
        void load(const std::string& file, const std::string& prefix);

    private:
        friend class Singlton<Dispatcher>;
        Dispatcher() = default;
    };

    static IntrusivePtr<ChessShopLayer> create();
    ~ChessShopLayer() override;

    bool init() override;
    void update(float dt) override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    void appearance() override {}
    void disappearance() override;
    void fadeenter();

    void purchase(const std::string& name);
    // The store's answer, on the host's thread: only copied to the main thread.
    static void purchaseResult(inapp::PurchaseResult result);
    // The crediting, on the main thread.
    static void purchaseResultSafeThread(const inapp::PurchaseResult& result);

private:
    ChessShopLayer();
    void fetchItems(const std::string& path);
    void listenToBackKey();

    IntrusivePtr<Text> goldLabel_;
    bool closing_ = false;
};

// The gold shop on screen, or null.
extern ChessShopLayer* ChessShopLayer_instance;
