package com.vantrel.orvellepro;

// A stand-in for the host activity: records what the game asked for and
// reports back through the native entry points, from a thread of its own.
public class AppActivity {
    public static String lastPurchase = null;
    public static String lastConsumed = null;
    public static int calls = 0;
    public static boolean playAllowed = true;

    public static void purchase(String productId) {
        calls++;
        lastPurchase = productId;
    }

    public static void consume(String productId) {
        calls++;
        lastConsumed = productId;
    }

    public static boolean canPlayGame() {
        calls++;
        return playAllowed;
    }

    public static void showBanner() {
        calls++;
    }

    public static void exitGame() {
        calls++;
        throw new IllegalStateException("the host refuses to close");
    }

    public static native void nativeSetPhoneID(String id);
    public static native void nativeSetMarket(String id);
    public static native void nativeSetPackageName(String name);
    public static native void nativeSetDebugMode(String mode);
    public static native void nativeSetUserInfo(String json);
    public static native void nativeResultDetails(boolean ok, String priceText, String productId,
            String amountText, String extraText, String currency, float value);
    public static native void nativeResultPurchase(String result);

    // Reports a market and a purchase result on a host thread and waits for it.
    public static void reportFromHostThread(final String market, final String purchaseResult)
            throws InterruptedException {
        Thread host = new Thread(() -> {
            nativeSetMarket(market);
            nativeResultPurchase(purchaseResult);
        }, "host");
        host.start();
        host.join();
    }

    public static void reportDetails(String productId, String currency, float value) {
        nativeResultDetails(true, "store text", productId, "500", "extra", currency, value);
    }
}
