#pragma once

#include <functional>
#include <string>

#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

enum class PurchaseAnswer { Buy, PaymentFails, Cancel };

// The sandbox store's question before a purchase, in the game's own style
// over the running screen: the pack and its price, "Buy", "Cancel", and
// "Payment fails" (the sandbox's way to try a declined payment). The back
// key cancels, and so does anything else that closes it unanswered (the
// screen changing under it): the answer comes exactly once.
class PurchaseQuestion : public LayerExt {
public:
    using Answered = std::function<void(PurchaseAnswer)>;

    // Null when the layout is missing. `pack` names what is bought, in the
    // player's language ("500 gold ¥6").
    static IntrusivePtr<PurchaseQuestion> create(const std::string& pack, Answered answered);
    ~PurchaseQuestion() override;

    ButtonCallback get_callback_by_description(const std::string& description) override;

private:
    PurchaseQuestion() = default;
    using LayerExt::init;
    bool init(const std::string& pack);
    void answer(PurchaseAnswer answer);

    Answered answered_;
};

// Opens the question on the running screen; false when there is none to
// show it on (the caller then cancels). On the main thread.
bool askToBuy(const std::string& pack, PurchaseQuestion::Answered answered);
