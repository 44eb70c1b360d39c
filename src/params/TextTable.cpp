#include "params/TextTable.h"

#include "params/TextIds.h"

#include <algorithm>
#include <iterator>

namespace {

struct Entry
{
    int id;
    const char *text;
};

// The first column gives each number by its name from TextIds.h.
using namespace TextId;

// Sorted by id; the lookup relies on it.
constexpr Entry kTexts[] = {
    // Main window title and document type text (title, name, type, filter, extension, registry).
    {MainWindowTitle, "QX725 Varotune 1.2.060623"}, // main window title
    {DocumentType,
     "\n无标题\nQX725\nQX725 文件 (*.qx7)\n.qx7\nQX725.Document\nQX725 文档"}, // document type

    // Messages, message box captions and progress texts.
    {SystemDataMissing,
     "出错: 无法找到系统数据!!\n\n请重新安装QX725 Varotune软件.\n"}, // installation data missing
    {FileChanged, "文件已更改!\n"},                                  // the file has changed
    {SaveQuestion, "是否保存?\n"},                                   // save?
    {WrongFileFormat, "出错: 打开文件失败!\n\n文件格式不对!\n"}, // open failed, wrong file format
    {OpenCaption, "打开\n"},                                     // open (caption)
    {CannotOpenFile, "文件不能打开!\n"},                         // file cannot be opened
    {HelpMissing, "无法找到帮助文档!!"},                         // help file not found
    {OutOfRange, "超出范围 !!\n\n"},                             // out of range
    {CodeLabel, "代码:"},                                        // code:
    {RangeLabel, "范围值:"},                                     // range:
    {ErrorCaption, "错误消息"},                                  // error message (caption)
    {CommCaption, "通讯消息"},                                   // communication message (caption)
    {CommError, "通讯错误!!"},                                   // communication error
    {CannotOpenPort, "不能打开通讯端口!"},                       // cannot open the serial port
    {FirstDriveException, "功能代码错误!"},        // drive exception: function code error
    {FirstDriveException + 1, "地址错误!"},        // drive exception: address error
    {FirstDriveException + 2, "数据量错误!"},      // drive exception: data quantity error
    {FirstDriveException + 3, "数据超出范围!"},    // drive exception: data out of range
    {FirstDriveException + 4, "写模式错误!"},      // drive exception: write mode error
    {ReadingParams, "读变频器功能参数..."},        // reading drive parameters... (progress)
    {WritingParams, "模块写变频器功能参数..."},    // writing drive parameters... (progress)
    {WrongHorsepower, "参数F00: 变频器马力错误!"}, // F00: wrong drive horsepower
    {WriteCaption, "写消息"},                      // write message (caption)
    {Reset50Hz, "代码: F52\n复归为出厂值(50Hz)?"}, // F52: reset to the 50 Hz factory values?
    {Reset60Hz, "代码: F52\n复归为出厂值(60Hz)?"}, // F52: reset to the 60 Hz factory values?
    {NotVersion12File,
     "打开文件错误 !!\n\n此文件非QX725(Ver 1.2)格式!!"}, // not a QX725 (Ver 1.2) file

    // Monitor run state and direction.
    {Running, "运转"},   // running
    {Stopped, "停止"},   // stopped
    {Forward, "正转>>"}, // forward
    {Reverse, "<<反转"}, // reverse

    // Printout labels, headlines and the print preview message.
    {TitleLabel, "标题:"},                     // title:
    {CompanyLabel, "公司名称:"},               // company name:
    {ProgrammerLabel, "程序员:"},              // programmer:
    {VersionLabel, "版本:"},                   // version:
    {DateLabel, "日期:"},                      // date:
    {PageLabel, "页码:"},                      // page:
    {RemarksLabel, "备注:"},                   // remarks:
    {ParameterList, "参数列表"},               // parameter list
    {DriveWithDefaults, "变频器与默认值比较"}, // drive with defaults
    {FileWithFile, "文件与文件比较"},          // file with file
    {PrinterError, "打印机错误!"},             // printer error
    {PrintPreview, "打印预览"},                // print preview (caption)
    {FilesWithDefaults, "多文件与默认值比较"}, // files with defaults

    // Find and go-to dialog, and the print group message.
    {FindTab, "查找"},                              // find
    {GoToTab, "定位"},                              // go to
    {DirectionLabel, "方向:"},                      // direction:
    {Up, "向上"},                                   // up
    {Down, "向下"},                                 // down
    {CodeTypeLabel, "代码类型:"},                   // code type:
    {FindNotFound, "查找内容\n '%s' 未找到!"},      // find text not found
    {GoToNotFound, "定位代码\n '%s' 未找到!"},      // go-to code not found
    {NoPrintGroup, "未选择打印参数. (Fxx 或 Cxx)"}, // no parameter group chosen for printing
    {NoParamChosen, "未选择参数"},                  // no parameter chosen (caption)

    // Status bar panes and the toolbar title.
    {VersionPane, "版本: "},   // version pane
    {NotConnected, "未连接"},  // not connected
    {ConnectedPane, "连接"},   // connected
    {ModelPane, "机型: "},     // model pane
    {OfflineEdit, "离线编辑"}, // offline edit
    {OnlineEdit, "在线编辑"},  // online edit
    {ToolBarTitle, "工具栏"},  // toolbar

    // Column headers of the parameter grids and printouts, and the station label.
    {DescriptionColumn, "描述"}, // description
    {CodeColumn, "代码"},        // code
    {RangeColumn, "范围"},       // range
    {DefaultColumn, "默认值"},   // default
    {SettingColumn, "设置"},     // setting
    {Station, "站号"},           // station

    // Parameter names of the basic group F00..F54 (2200 + ParamId).
    {2200, "变频器马力代码"},
    {2201, "加速时间1 (s)"},
    {2202, "减速时间1 (s)"},
    {2203, "电机转向"},
    {2204, "运转控制"},
    {2205, "频率控制"},
    {2206, "外部控制运转模式"},
    {2207, "频率上限 (Hz)"},
    {2208, "频率下限 (Hz)"},
    {2209, "停止方式"},
    {2210, "监控参数"},
    {2211, "端子 S1 功能设定"},
    {2212, "端子 S2 功能设定"},
    {2213, "端子 S3 功能设定"},
    {2214, "端子 S4 功能设定"},
    {2215, "端子 AIN 功能设定"},
    {2216, "AIN 信号选择"},
    {2217, "AIN 增益值 (%)"},
    {2218, "AIN 偏压值 (%)"},
    {2219, "AIN 偏压值正负选择"},
    {2220, "AIN 信号方向控制选择"},
    {2221, "多功能输出RY1"},
    {2222, "频率到达设定值 (Hz)"},
    {2223, "频率侦测范围 (Hz)"},
    {2224, "输出电流到达设定值 (%)"},
    {2225, "输出电流检出时间 (s)"},
    {2226, "多功能输出模拟种类选择 (0~10Vdc)"},
    {2227, "多功能输出的增益控制 (%)"},
    {2228, "段速频率1 (主速频率指令) (Hz)"},
    {2229, "段速频率2 (Hz)"},
    {2230, "段速频率3 (Hz)"},
    {2231, "段速频率4 (Hz)"},
    {2232, "段速频率5 (Hz)"},
    {2233, "段速频率6 (Hz)"},
    {2234, "段速频率7 (Hz)"},
    {2235, "段速频率8 (Hz)"},
    {2236, "点动频率 (Hz)"},
    {2237, "直流制动时间 (s)"},
    {2238, "直流制动起始频率 (Hz)"},
    {2239, "直流制动准位 (%)"},
    {2240, "载波频率 (KHz)"},
    {2241, "瞬停再启动"},
    {2242, "自动复归再启动次数"},
    {2243, "电机额定电流 (A)"},
    {2244, "电机额定电压 (Vac)"},
    {2245, "电机额定频率 (Hz)"},
    {2246, "电机额定功率 (kW)"},
    {2247, "电机额定转速 (*10rpm)"},
    {2248, "转矩补偿系数(向量)"},
    {2249, "滑差补偿系数(向量)"},
    {2250, "低频电压补偿系数"},
    {2251, "高级功能参数"},
    {2252, "出厂设定"},
    {2253, "软件版本"},
    {2254, "最近 3 次故障记录"},

    // Parameter names of the advanced group C00..C55 (2200 + ParamId).
    {2300, "反转指令"},
    {2301, "加速时失速防止"},
    {2302, "加速时失速防止起始准位 (%)"},
    {2303, "减速时失速防止"},
    {2304, "减速时失速防止起始准位 (%)"},
    {2305, "运转中失速防止"},
    {2306, "运转中失速防止起始准位 (%)"},
    {2307, "运转中失速防止时间选择"},
    {2308, "失速防止减速时间设定 (s)"},
    {2309, "开机後直接启动"},
    {2310, "复归模式设定"},
    {2311, "加速时间2 (s)"},
    {2312, "减速时间2 (s)"},
    {2313, "风扇控制"},
    {2314, "控制模式"},
    {2315, "V/F曲线设定"},
    {2316, "V/F基底输出电压设定"},
    {2317, "最大输出频率 (Hz)"},
    {2318, "最大输出频率电压比 (%)"},
    {2319, "中间频率 (Hz)"},
    {2320, "中间输出频率电压比 (%)"},
    {2321, "最小输出频率 (Hz)"},
    {2322, "最小输出频率电压比 (%)"},
    {2323, "V/F控制转矩补偿增益 (%)"},
    {2324, "V/F控制滑差补偿增益 (%)"},
    {2325, "电机无载电流 (A)"},
    {2326, "电子保护继电器保护电机功能(OL1)"},
    {2327, "跳跃频率1 (Hz)"},
    {2328, "跳跃频率2 (Hz)"},
    {2329, "跳跃频率  围 (Hz)"},
    {2330, "PID运转模式选择"},
    {2331, "PID反馈增益"},
    {2332, "P: 比例增益"},
    {2333, "I: 积分时间 (s)"},
    {2334, "D: 微分时间 (s)"},
    {2335, "PID偏压值正负选择"},
    {2336, "PID偏置调整 (%)"},
    {2337, "PID一次延迟时间 (s)"},
    {2338, "PID休眠起始频率 (Hz)"},
    {2339, "PID休眠延迟时间 (s)"},
    {2340, "使用多功能输入接点进行频率修改时停止方式选择"},
    {2341, "Local/Remote频率来源选择(运转命令仍为面板Run/Stop键)"},
    {2342, "端子S5功能设定(option)"},
    {2343, "端子S6功能设定(option)"},
    {2344, "多功能输入接点S1~S6信号确认扫描时间 (mSec x 8)"},
    {2345, "AIN信号确认扫描时间 (mSec x 8)"},
    {2346, "多功能输出T+,T- (option)"},
    {2347, "远程控制面板选择"},
    {2348, "拷贝模块"},
    {2349, "变频器通讯站别"},
    {2350, "波特率设定 (bps)"},
    {2351, "停止位选择"},
    {2352, "奇偶位选择"},
    {2353, "数据位选择"},
    {2354, "通讯异常检测时间 (s)"},
    {2355, "通讯异常检出处理"},

    // Model names by model code 0..10.
    {2400, "QX7-M01"},
    {2401, "QX7-M02"},
    {2402, "QX7-M03"},
    {2403, "QX7-M04"},
    {2404, "QX7-M05"},
    {2405, "QX7-M06"},
    {2406, "QX7-M07"},
    {2407, "QX7-M08"},
    {2408, "QX7-M09"},
    {2409, "QX7-M10"},
    {2410, "QX7-M11"},

    // Labels of the model information text.
    {2420, "1.马力:"},
    {2421, "2.适用电机容量:"},
    {2422, "3.额定输出电流:"},
    {2423, "4.额定容量:"},
    {2424, "5.输入电压:"},
    {2425, "6.输出电压:"},

    // Input voltage texts.
    {Input100V, "单相100~120V +10%/-15%\n"},
    {Input200V, "单相或三相200~240V +10%/-15%\n"},
    {Input380V, "三相380~480V +10%/-15%\n"},

    // Output voltage texts.
    {Output200V, "三相200-240V\n"},
    {Output380V, "三相380-480V\n"},

    // Command texts of the program's own menu and toolbar commands.
    {32771, "帮助主题(&C)\tF1"},      // Help topics
    {32775, "变频器与默认值(&I)..."}, // Compare drive with defaults
    {32776, "文件与文件(&F)..."},     // Compare file with file
    {32777, "多文件与默认值(&D)..."}, // Compare files with defaults
    {32778, "打印标题与设置(&T)..."}, // Print title and settings
    {32779, "连接(&L)..."},           // Connect
    {32780, "读(&R)...\tCtrl+R"},     // Read
    {32782, "监控(&M)..."},           // Monitor
    {32783, "在线编辑(&E)"},          // Online edit
    {32784, "站标题(&T)..."},         // Station titles
    {32786, "定位(&G)...\tCtrl+G"},   // Go to
    {32787, "自定参数(&D)..."},       // Custom parameters
    {32796, "写(&W)...\tCtrl+W"},     // Write

    // Framework texts: application name and the idle status prompt.
    {AppName, "QX725 Varotune"}, // application name
    {Ready, "就绪"},             // ready

    // Framework command texts: file, print, edit and help menus.
    {57600, "新建(&N)...\tCtrl+N"},        // New
    {57601, "打开(&O)...\tCtrl+O"},        // Open
    {57602, "关闭(&C)"},                   // Close
    {57603, "保存(&S)\tCtrl+S"},           // Save
    {57604, "另存为(&A)..."},              // Save As
    {57607, "打印(&P)...\tCtrl+P"},        // Print
    {57609, "打印预览(&V)"},               // Print preview
    {57616, "最近文档"},                   // recent files placeholder
    {57636, "查找(&F)...\tCtrl+F"},        // Find
    {57664, "关于 QX725 Varotune(&A)..."}, // About
    {57665, "退出(&X)"},                   // Exit

    // Framework command texts: print preview bar.
    {58112, "关闭"},        // preview: close
    {58114, "下一页(&N)"},  // preview: next page
    {58115, "上一页(&P)"},  // preview: previous page
    {58116, "打印(&P)..."}, // preview: print
    {58117, "放大(&I)"},    // preview: zoom in
    {58118, "缩小(&O)"},    // preview: zoom out

    // Framework command texts: view menu.
    {59392, "工具栏(&T)"}, // View toolbar
    {59393, "状态栏(&S)"}, // View status bar
};

static_assert(std::is_sorted(std::begin(kTexts), std::end(kTexts),
                             [](const Entry &a, const Entry &b) { return a.id < b.id; }));

const Entry *Find(int id)
{
    const auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), id,
                                     [](const Entry &e, int value) { return e.id < value; });
    return it != std::end(kTexts) && it->id == id ? it : nullptr;
}

} // namespace

std::string Text(int id)
{
    const Entry *entry = Find(id);
    return entry ? std::string(entry->text) : std::string();
}

bool HasText(int id)
{
    return Find(id) != nullptr;
}
