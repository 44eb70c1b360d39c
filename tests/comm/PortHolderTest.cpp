/*
 * Lets a LockHolder process lock a fresh pty, then checks whom FindPortHolder names and what
 * PortBusyText tells the user. The port is looked up before, during and after the lock, so a
 * result can be put down to the lock itself.
 */
#include "comm/port/PortHolder.h"

#include "comm/PtyPair.h"
#include "support/LockHolder.h"

#include <gtest/gtest.h>

#include <filesystem>

// The program that holds a port is found by its lock, as the kernel lists it.

namespace {

TEST(PortHolder, TheLockOfAnotherProcessNamesItsPidAndName)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    EXPECT_FALSE(FindPortHolder(pty.Path())) << "nobody holds a fresh pty";

    LockHolder holder(pty.Path(), "qx725-holder");
    ASSERT_TRUE(holder.Locked());
    const std::optional<PortHolder> found = FindPortHolder(pty.Path());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pid, holder.Pid());
    EXPECT_EQ(found->name, "qx725-holder");

    // A link to the device names the same lock; another device is not held by it.
    const std::string link = std::filesystem::temp_directory_path()
                             / ("qx725-holder-link-" + std::to_string(::getpid()));
    // Throws if the name is already taken; the pid in it keeps test runs at the same time apart.
    std::filesystem::create_symlink(pty.Path(), link);
    const std::optional<PortHolder> byLink = FindPortHolder(link);
    // Removed before the assertion, which would otherwise leave the function and the link behind.
    std::filesystem::remove(link);
    ASSERT_TRUE(byLink);
    EXPECT_EQ(byLink->pid, holder.Pid());
    PtyPair other;
    EXPECT_FALSE(FindPortHolder(other.Path()));

    const std::string text = PortBusyText(pty.Path());
    const std::string pid = std::to_string(holder.Pid());
    EXPECT_NE(text.find("qx725-holder (进程号 " + pid + ")"), std::string::npos) << text;
    EXPECT_NE(text.find("kill " + pid), std::string::npos) << text;

    holder.Stop();
    EXPECT_FALSE(FindPortHolder(pty.Path())) << "the lock goes with its process";
    // With no holder to name, the text falls back to general advice without a pid.
    EXPECT_EQ(PortBusyText(pty.Path()), "端口正被其他程序使用, 请先在该程序中断开连接或关闭该程序");
}

TEST(PortHolder, TheDesktopProgramIsToldHowToLetGoOfThePort)
{
    // The holder's name picks the advice: qx725 gets the menu path, qx725ctl the wording without
    // one.
    const std::pair<const char *, const char *> holders[] = {
        {"qx725", "请在该程序中断开连接 (操作 → 连接 → 断开) 或退出该程序后重试"},
        {"qx725ctl", "请在该程序中断开连接或退出该程序后重试"},
    };
    for (const auto &[name, letGo] : holders) {
        // A new pty for each pass, so the two holders cannot be mixed up.
        PtyPair pty;
        LockHolder holder(pty.Path(), name);
        ASSERT_TRUE(holder.Locked()) << name;
        const std::string text = PortBusyText(pty.Path());
        EXPECT_NE(text.find(std::string("端口正被程序 ") + name + " (进程号 "), std::string::npos)
            << text;
        EXPECT_NE(text.find(letGo), std::string::npos) << text;
    }
}

} // namespace
