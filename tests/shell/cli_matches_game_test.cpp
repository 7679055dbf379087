// The headless game and tarvale-cli run the same city for the same days from
// the same seed, and save the same bytes.
#include "tests/shell/shell_fixture.h"
#include "tests/simulation/transport_city.h"
#include "tests/tools/cli_runner.h"

#include "files/chunks.h"
#include "files/city_file.h"
#include "files/game_paths.h"
#include "platform/core/strings.h"
#include "shell/file_commands_menu.h"
#include "shell/menu_commands.h"
#include "shell/newspaper_menu.h"
#include "simulation/city_state.h"
#include "simulation/game_loop.h"
#include "simulation/random.h"
#include "simulation/reset.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#ifdef TARVALE_CLI_PATH

namespace {

std::vector<char> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The chunks of a city file: id and body, in file order.
std::vector<std::pair<std::string, std::string>> Chunks(const std::vector<char>& file)
{
    std::vector<std::pair<std::string, std::string>> chunks;
    for (size_t i = FORM_HEADER_BYTES; i + CHUNK_HEADER_BYTES <= file.size();) {
        uint32_t length = 0;
        for (int k = 4; k < 8; ++k)
            length = length << 8 | static_cast<uint8_t>(file[i + k]);
        const size_t body = std::min<size_t>(length, file.size() - i - CHUNK_HEADER_BYTES);
        chunks.emplace_back(std::string(file.data() + i, 4), std::string(file.data() + i + CHUNK_HEADER_BYTES, body));
        i += CHUNK_HEADER_BYTES + body;
    }
    return chunks;
}

// Where two city files part: the first chunk that differs; empty when the
// files are the same.
std::string FirstDifference(const std::vector<char>& a, const std::vector<char>& b)
{
    if (a == b)
        return std::string();
    const auto ca = Chunks(a), cb = Chunks(b);
    for (size_t i = 0; i < ca.size() && i < cb.size(); ++i)
        if (ca[i] != cb[i])
            return "chunk " + std::to_string(i) + " (" + ca[i].first + " and " + cb[i].first + ") differs";
    return "the files hold " + std::to_string(ca.size()) + " and " + std::to_string(cb.size()) + " chunks";
}

using CliMatchesGame = ShellTest;

// Chooses a speed from the Speed menu.
void ChooseSpeed(int16_t speed)
{
    g_mainFrame->SendMessage(WM_COMMAND, CMD_SPEED_PAUSE + (speed - SPEED_PAUSE));
}

TEST_F(CliMatchesGame, ARunAndTheGameStepACityToTheSameSavedBytes)
{
    StartGame();
    ChooseSpeed(SPEED_PAUSE);
    // With the music on, the track that plays when the city is opened (the
    // game started it before) ends on the game's own clock, and the next one
    // is picked with a random draw; a run starts its music with the city. So
    // the city is saved with the music off (Options > Music).
    if (m_app->MusicOn())
        g_mainFrame->SendMessage(WM_COMMAND, CMD_MUSIC);
    ASSERT_EQ(m_app->MusicOn(), 0);
    // The city with every kind of traffic, saved where Load City finds it.
    const std::u16string gamePath = u"\\My Documents\\Transit.trv";
    const std::string path = MapGamePath(gamePath);
    ResetWorld();
    transport_city::BuildTransportCity();
    g_noDisasters = 1;
    // Big news opens the paper in the game, which pauses it, and the command
    // line has no paper: the city is saved with Newspaper > Extra!!! off.
    if (g_newsExtra)
        g_mainFrame->SendMessage(WM_COMMAND, CMD_NEWS_EXTRA);
    ASSERT_EQ(g_newsExtra, 0);
    std::u16string savePath = gamePath;
    ASSERT_TRUE(SaveCityFile(savePath));

    struct Case {
        const char* speed;
        int16_t gameSpeed;
        uint32_t dayMs;
    };
    for (const Case& c : {Case{"hare", SPEED_HARE, 400}, Case{"falcon", SPEED_FALCON, 200}}) {
        // Short of the year's end, where the game opens the Budget window.
        const int days = 290;
        const std::string cliOut = m_folder.path() + "/cli-" + c.speed + ".trv";
        CliResult cli = RunCli("run --in '" + path + "' --days " + std::to_string(days) + " --seed 77 --speed " +
                               c.speed + " --out '" + cliOut + "'");
        ASSERT_EQ(cli.status, 0) << cli.out;

        // The game: seeded as the command line seeds, the city loaded with
        // File > Load City, then the same days at the same speed from a
        // frame tick on.
        SeedAllGenerators(77);
        Script().QueueMessageBoxAnswer(IDNO); // do not save the city open now
        Script().QueueFileDialogAnswer(gamePath);
        g_mainFrame->SendMessage(WM_COMMAND, FILE_COMMAND_LOAD_CITY);
        ASSERT_EQ(m_app->m_startState, START_STATE_RUNNING);
        ASSERT_EQ(m_app->m_speed, SPEED_PAUSE) << "the city was saved at Pause";
        // The run starts on the frame tick's first phase, as the command
        // line's clock does.
        const int32_t phase = g_tickPhase;
        while (g_tickPhase == phase)
            RunFor(1);
        g_tickPhase = 0;
        m_app->m_tickDue = 0;
        ChooseSpeed(c.gameSpeed);
        RunFor(days * c.dayMs + 100);
        EXPECT_EQ(g_tickCount, days) << c.speed;
        const std::string gameOut = m_folder.path() + "/game-" + c.speed + ".trv";
        std::u16string out = Utf8ToUtf16(gameOut);
        ASSERT_TRUE(SaveCityFile(out));
        ChooseSpeed(SPEED_PAUSE);

        EXPECT_EQ(FirstDifference(ReadAll(cliOut), ReadAll(gameOut)), "") << c.speed;
    }
}

} // namespace

#endif
