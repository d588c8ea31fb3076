#pragma once

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/GiftGrants.h"
#include "ui/Singlton.h"

class RapidJsonNode;

// Language keys of what the player is told when a code got no grant and no
// refusal.
constexpr const char* kGiftUnreachableKey = "gift_unreachable";
constexpr const char* kGiftNotSignedInKey = "gift_not_signed_in";
constexpr const char* kGiftOfflineKey = "gift_offline";

// Gift codes on their way to the server. Each is kept in the profile, with
// a request id of its own, from before it is sent until its answer is
// settled, so that a grant the server booked is not lost to a kill, an exit
// or a closed dialog: an unsettled code is sent again (at the next login,
// when the dialog opens), and the server answers a request id it booked
// with the same grant. The ids granted are kept in the transaction of their
// grant, so that no answer is granted twice.
class GiftRedemptions : public Singlton<GiftRedemptions> {
public:
    // Told before every other gift observer.
    static constexpr int kObserverKey = INT_MIN;

    struct Pending {
        std::string requestId;
        std::string code;
    };

    void onCreate() override;

    // Keeps the code as pending and sends it: the connector's token, or
    // nothing (and nothing sent) when the profile could not keep it.
    std::optional<int> redeem(const std::string& code);
    // Sends every pending code that is not on its way already.
    void resendPending();
    std::vector<Pending> pending() const;

    // What the answer the gift observers are being told came to, for the
    // toast of the dialog that sent it.
    const GiftToast& answerToast() const { return answerToast_; }

private:
    friend class Singlton<GiftRedemptions>;
    GiftRedemptions() = default;

    int send(const Pending& gift);
    void settle(bool ok, const RapidJsonNode& answer);
    GiftToast grantOnce(const std::string& requestId, const RapidJsonNode& answer);
    void keep(const std::vector<Pending>& gifts);
    void drop(const std::string& requestId);

    std::map<int, std::string> inFlight_;  // the connector's token → request id
    GiftToast answerToast_;
};
