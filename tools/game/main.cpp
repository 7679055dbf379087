// The game's entry point:
//   tarvale [--headless] [--scale N] [--script FILE] [--screenshot FILE] [CITY.trv]
// --headless runs without a window on the virtual clock; --script feeds it
// input and answers; --screenshot saves the screen once the script has run
// and ends the program; a city file given is opened instead of a new city.

#include "platform/backend/headless.h"
#include "platform/backend/startup.h"
#include "platform/core/strings.h"
#include "shell/tarvale_app.h"
#include "simulation/city_state.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    BackendOptions backendOptions;
    std::string error;
    if (!ParseBackendOptions(&argc, argv, &backendOptions, &error) || argc > 2 ||
        (argc == 2 && argv[1][0] == '-')) {
        if (!error.empty())
            std::fprintf(stderr, "tarvale: %s\n", error.c_str());
        std::fprintf(stderr,
                     "usage: tarvale [--headless] [--scale N] [--script FILE] [--screenshot FILE] [CITY.trv]\n");
        return 2;
    }
    CBackendSession session;
    if (!session.Start(backendOptions, &error)) {
        std::fprintf(stderr, "tarvale: %s\n", error.c_str());
        return 1;
    }
    if (auto* headless = dynamic_cast<CHeadlessBackend*>(session.Get())) {
        // After the script's own answers, the question that ends a headless
        // run (whether to save the city) is answered No, so that the run
        // ends instead of waiting for an answer that cannot come.
        headless->QueueMessageBoxAnswer(IDNO);
    }
    auto app = std::make_unique<CTarvaleApp>();
    if (argc == 2)
        app->m_startOptions.cityPath = Utf8ToUtf16(argv[1]);
    int code = AfxRunApplication(app.get());
    int32_t days = g_tickCount;
    app.reset();
    if (auto* headless = dynamic_cast<CHeadlessBackend*>(session.Get())) {
        // A scripted run reports the questions it was asked and how far the
        // city got.
        for (const MessageBoxRequest& box : headless->MessageBoxLog())
            std::fprintf(stderr, "tarvale: message box: %s\n", Utf16ToUtf8(box.text).c_str());
        std::fprintf(stderr, "tarvale: the city ran %d days\n", static_cast<int>(days));
    }
    return code;
}
