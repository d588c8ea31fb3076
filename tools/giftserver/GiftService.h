#pragma once

#include <string>

namespace httplib {
class Server;
}

class GiftStore;

// Routes of the game's two requests, "user/login" and
// "gamesGift/verifyCode": form-encoded POSTs answered with JSON whose
// "code" is 0 on success and whose "msg" tells the player why not. A code
// is redeemed once per logged-in user; a request without a user id counts
// against its channel and package name, so anonymous players of one build
// share one redemption per code. A request that carries a "request_id"
// the code was redeemed with before, by the same redeemer, gets the same
// grant again instead of "used".
void addGiftRoutes(httplib::Server& server, GiftStore& store);
