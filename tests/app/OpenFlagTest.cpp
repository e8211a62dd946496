// `bulwark play --open NAME`: an unknown name stops before anything runs and says which names exist.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

TEST(OpenFlag, AnUnknownPanelNameIsAnErrorThatListsTheKnownOnes) {
    const std::string cmd = std::string("'") + BULWARK_BINARY + "' play --headless --open UI_Nothing 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[1024];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("UI_Nothing"), std::string::npos) << out;
    EXPECT_NE(out.find("UI_Gain"), std::string::npos) << "the known names are listed: " << out;
}
