package com.vantrel.appodeal;

// A stand-in advertising plug-in whose video plays to the end at once.
public class mlAppodeal {
    public static void playAd() {
        nativeStartVideo();
        nativeFinishedVideo(true);
    }

    public static native void nativeStartVideo();
    public static native void nativeFinishedVideo(boolean watched);
    public static native void nativeNoOffersVideo();
}
