#pragma once

#include <set>
#include <string>
#include <vector>

#include "online/Award.h"
#include "runtime/TextField.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

class RapidJsonNode;

// The layout of the gift-code dialog.
constexpr const char* kUserGiftsFolder = "ini/markets";
constexpr const char* kUserGiftsFile = "usergifts.xml";

// The dialog in which the player types a gift code and sends it to the
// game server; granted hints, takebacks and gold go to the profile and are
// listed in a toast. It stays open for further codes until closed.
class UserGifts : public LayerExt, public rt::TextFieldDelegate {
public:
    // Null when the layout is missing.
    static IntrusivePtr<UserGifts> create();
    ~UserGifts() override;

    bool init() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;
    // Covered (spinner, toast) or closed: the keyboard closes through the
    // delegate, so the field takes its resting look.
    void onExit() override;

    bool onTextFieldAttachWithIME(rt::TextField* field) override;
    bool onTextFieldDetachWithIME(rt::TextField* field) override;

    void getGift();
    // The connector's gift outcome for this dialog's request, settled (and
    // granted) before this is told.
    void onGiftAnswer(bool ok, const RapidJsonNode& answer);

    rt::TextField* inputField() const { return input_.get(); }
    void showToast(const std::string& title, const std::string& message);
    const std::vector<IntrusivePtr<Award>>& awards() const { return awards_; }

protected:
    UserGifts() = default;

private:
    int observerKey() const { return static_cast<int>(id()); }
    void showSpinner();

    IntrusivePtr<rt::Node> background_;
    IntrusivePtr<rt::TextField> input_;
    IntrusivePtr<LayerExt> spinner_;
    std::vector<IntrusivePtr<Award>> awards_;
    std::set<int> sentRequests_;  // tokens of this dialog's requests not answered yet
};
