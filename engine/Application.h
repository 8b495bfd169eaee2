#pragma once
// The application object: the game derives one and the host (on a phone, the
// engine's start hook) creates it once per process. The host then calls, in this
// order: initGLContextAttrs(), applicationDidFinishLaunching() (through launch()),
// and, as the app goes to the background and comes back,
// applicationDidEnterBackground() / applicationWillEnterForeground().
//
// Headless, the context attributes are only recorded, so a test can read what the
// game asked for.
namespace engine {

// Bits per channel of the GL context; all zero until the game sets them.
struct GLContextAttrs {
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int multisamplingCount = 0;
    bool operator==(const GLContextAttrs& o) const {
        return redBits == o.redBits && greenBits == o.greenBits && blueBits == o.blueBits && alphaBits == o.alphaBits &&
               depthBits == o.depthBits && stencilBits == o.stencilBits && multisamplingCount == o.multisamplingCount;
    }
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object, or null when none exists.
    static Application* getInstance();

    // Called before the view exists; the game records its attributes here
    // through setGLContextAttrs().
    virtual void initGLContextAttrs() {}
    // The game's start-up. Returns whether it succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // ---- engine side (the host calls these)
    // initGLContextAttrs() then applicationDidFinishLaunching(). Launching happens
    // once per application object: a second call does nothing and answers the
    // first result.
    bool launch();
    bool hasLaunched() const { return launched_; }
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

    // The recorded context attributes (all zero until the game sets them).
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    // Forgets recorded attributes (whole-engine reset).
    static void resetGLContextAttrs();

private:
    bool launched_ = false;
    bool launchResult_ = false;
    bool background_ = false;
};

}  // namespace engine
