/*
 * Composes the texts for a link that ended, each opening with the common error text.
 */
#include "comm/protocol/LinkLostText.h"

#include "comm/port/CommResult.h"
#include "comm/port/NetAddress.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

std::string LinkLostText(const std::string &device, int error)
{
    // A network line waits for its server to return, a local one for the adapter to be plugged in
    // again.
    if (NetAddress::IsNetworkName(device))
        return Text(TextId::CommError) + "\n与串口服务器的连接已中断: " + device + " ("
               + CommResultText(error) + ")\n连接已断开。服务器恢复后请重新连接。";
    return Text(TextId::CommError) + "\n通讯端口的设备已移除: " + device + " ("
           + CommResultText(error) + ")\n连接已断开。插回适配器后请重新连接。";
}

std::string HolderGoneText(const std::string &device)
{
    return Text(TextId::CommError) + "\n占用该端口的程序已退出: " + device
           + "\n连接已断开。请重新连接。";
}
