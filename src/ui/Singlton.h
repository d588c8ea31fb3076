#pragma once

// A process-wide service instance, built on first use and destroyed at
// process exit. The first shared() call also runs the instance's onCreate()
// once, after construction, so that a service may reach other services (or
// itself) from there without re-entering its own constructor.
template <class T>
class Singlton {
public:
    static T& shared() {
        static T instance;  // construction is guarded against concurrent first use
        static bool firstRun = true;
        if (firstRun) {
            firstRun = false;
            instance.onCreate();
        }
        return instance;
    }

    virtual void onCreate() {}

protected:
    Singlton() = default;
    virtual ~Singlton() = default;
};
