/*
 * Builds the application's toolbar from a table, one button per row in table order, and opens the
 * web page that its last button stands for. `MakeButton` turns a row into the host's description
 * of a button, whose macro runs a procedure of `terratools.dvb` through `-vbarun`. The last row
 * has no name of its own and takes the page's address, which `GoZorvel` also opens.
 */
#include <cstdlib>
#include <span>

#include "host/application.h"
#include "host/commands.h"
#include "host/prompts.h"

namespace geoplanix {
namespace {

// Holds only views and pointers to literals, which lets the table be `constexpr` and leaves
// nothing to free. `macro` is the part after the `!`, a module and a procedure; `bitmap` is a bare
// file name, to which `MakeButton` adds the folder.
struct ButtonRow {
  std::string_view name;  ///< Empty for the button that is named after the web page.
  const char* help;
  const char* macro;
  const char* bitmap;
  bool ends_group = false;
};

// The order here is the order on the toolbar. `ends_group` puts the separator after its row, so to
// extend a group at its end, move the flag to the new last row. The first row is also special to
// `MakeButton`, which knows it by its address.
constexpr ButtonRow kButtons[] = {
    {"展高程点", "从数据文件中展高程点", "GC.GCZanGaoCeng", "zangaocheng_small.bmp"},
    {"展测点点号", "从数据文件中展点号", "GC.GCYiWaiDian", "ZanDianHao_small.bmp"},
    {"展测点点位", "从数据文件中展点", "GC.GCdianwei", "ZanDian_small.bmp"},
    {"由数据文件建立DTM", "从文件中读取数据生成三角网", "ExtendTriangle.ExtendTriangleByFile",
     "sanjiaowangbyfile_small.bmp", true},
    {"由图面建立DTM", "从屏幕选取点生成三角网", "ExtendTriangle.ExtendTriangleOnScreen",
     "sanjiaowangbysceen_small.bmp"},
    {"交换两三角形", "交换两三角形构成的矩形的对角线重构三角形", "GC.ChangeDiagonal",
     "ChangeDiagonal.bmp"},
    {"用地形线约束三角网", "选择地形线来调整已有三角网", "GC.yusutriangle", "yusutriangle.bmp"},
    {"插入点重构三角形", "在三角形中插入一点重构三角形", "GC.InsPointExtend", "InspointExtend.bmp"},
    {"删除三角网顶点", "删除三角网的一个顶点重构三角网", "GC.DelPointInTrangleNet",
     "DelPointInTrangleNet.bmp"},
    {"增加三角形", "在屏幕上直接指定三点构成三角形", "GC.AddTrianle", "Addtriangle.bmp"},
    {"沿结构线分割三角网", "将三角网沿选定的结构线进行分割", "GC.DivisionTriangleNet",
     "DiviTriNet.bmp"},
    {"合并三角网", "将两个三角网沿断开处合并成一个三角网", "GC.CoalitionTriangleNet",
     "CoalitiontriangleNet.bmp"},
    {"生成三角网边界", "生成选取的三角网的外边界线", "GC.TriNetBoundary", "TriNetBoundary.bmp"},
    {"生成三维表面", "选择三角网生成三维表面", "GC.TriNetTo3dFace", "3DFace.bmp", true},
    {"生成三维实体模型", "选择三角网生成三维实体模型", "GC.ExtruedTriToSolid",
     "ExtruedTriToSolid.bmp"},
    {"生成线条三维图", "选择三角网生成线条三维图", "Gc.GCSanWei", "SanWei_small.bmp"},
    {"生成三维网格表面", "从图上选点生成三维网格表面", "ExtendTriangle.Add3dMesh", "3dmesh.bmp"},
    {"生成等高线", "选取三角网生成等高线", "GC.GC_DengGaoXian", "DengGaoXian_small.bmp"},
    {"数字化等高线", "将没有高程的等高线数字化成有高程的等高线", "GC.GC_suzihuadenggaoxian",
     "SuZiDengGaoXian_small.bmp"},
    {"格式化等高线", "格式化等高线并检查是否有没数字化的等高线", "GC.GC_Denggaoxianjiancha",
     "GeSiDengGaoXian_small.bmp"},
    {"选取等高线生成数据", "从屏幕选取等高线生城数据文件", "GC.GC_savepoly",
     "DengGaoXianToFile_small.bmp", true},
    {"选取点生成文件", "选取屏幕上点生城数据文件", "GC.GCSaveGaoDian", "PointToFile_small.bmp"},
    {"提取闭合区域内点生成数据文件", "选取一个封闭区域内点生城数据文件", "GC.GC_secltPoint",
     "BiHePointToFile_small.bmp"},
    {"删除闭合区域内点", "删除一个封闭区域内点", "GC.GC_delpoint", "BiHePointdel_small.bmp"},
    {"三角网写入文件", "将选取的三角网写入文件中", "GC.GC_Save3dpoly", "save3dpoly_small.bmp",
     true},
    {"三角网读入图形中", "从文件中读取三角网到图形中", "GC.GC_read3dpoly", "read3dpoly_small.bmp"},
    {"计算表面积", "计算图形中的三角网构成的表面积", "GC.GC_BiaomianJi", "biaomianji_small.bmp"},
    {"DTM法计算二期间工程量", "用三角网计算两次测量的工程量", "GC.GC_DTM_tiji", "TiJi_small.bmp"},
    {"点至结构线最小距离", "计算文件中的点到所选结构线的最小距离", "GC.GC_PianCa",
     "PianCa_small.bmp"},
    {"读断面数据文件绘断面图", "从存有断面数据的文件中读取数据绘制断面图",
     "huiduanmia.DuanMianByFile", "DuanMianByFile_small.bmp", true},
    {"用等高线绘剖面图", "利用轴线和图中的等高线绘剖面图", "huiduanmia.DuanMianByDengGaoXian",
     "DuanMiamByXian_small.bmp"},
    {"用等高线批量绘断面图", "利用图中的等高线等间距绘制在轴线上剖切的断面图",
     "huiduanmia.PiLiangSectionByContour", "PiLiangSectionByContour_small.bmp"},
    {"用图面点绘剖面图", "利用轴线和图中的点绘剖面图", "huiduanmia.DuanMianByPoint",
     "DuanMiamBypoint_small.bmp"},
    {"用图面点批量绘断面图", "利用图中的点等间距绘制在轴线上剖切的断面图",
     "huiduanmia.PiLiangSectionByPoint", "PiLiangBypoint_small.bmp"},
    {"中文字体样式", "装入系统中所有中文字体样式", "gc.SetTextStyle", "chinafont.bmp", true},
    {"将对象的图层设置为当前", "将选定的对象所在的图层设置为当前活动图层", "gc.Setlayer",
     "Setobjectlayer.bmp"},
    {"将选定对象的图层关闭", "将选定的对象所在的图层关闭", "gc.CloseObjectLayer",
     "CloseObjectLayer.bmp"},
    {"关闭和冻结图层", "关闭和冻结所有除当前活动的图层", "gc.closeLayer", "closelayer.bmp"},
    {"打开和解冻所有图层", "打开和解冻所有图层", "gc.openLayer", "openlayer.bmp"},
    {"", "访问官方网站得到更多支持", "gc.GoZorvel", "zorvel.bmp", true},
};

std::string WebPageAddress() {
  // An unset variable and an empty one both give the built-in address. The null test must come
  // first, since the second test reads through the pointer. The result is copied into a string, so
  // it does not depend on the environment's storage afterwards.
  const char* address = std::getenv("GEOPLANIX_WEB_PAGE");
  return address != nullptr && *address != '\0' ? address : "https://geoplanix.example/";
}

acad::ToolbarButton MakeButton(const ButtonRow& row) {
  // `row` must be the element of `kButtons` itself, since a copy of the first row would have
  // another address and get the lower-case drive. The second row gives `-vbarun
  // c:/geoplanix/terratools.dvb!GC.GCYiWaiDian` and a newline. Windows ignores the case of a drive
  // letter, so both spellings reach the same file.
  const std::string drive = &row == kButtons ? "C:" : "c:";
  const std::string bitmap = std::string("C:\\Geoplanix\\Bitmap\\") + row.bitmap;
  // The newline that ends the macro acts as Enter; without it the command would be left waiting on
  // the command line.
  return {.name = row.name.empty() ? WebPageAddress() : std::string(row.name),
          .help = row.help,
          .macro = "-vbarun " + drive + "/geoplanix/terratools.dvb!" + row.macro + "\n",
          .small_bitmap = bitmap,
          .large_bitmap = bitmap};
}

}  // namespace

void LoadToolBar() {
  CommandPreamble();
  // Covers the buttons as well as the toolbar: an `Error` from any row ends the loop, and the user
  // gets the box below instead of a failure.
  try {
    acad::Toolbar& toolbar = HostApplication().AddToolbar("工程应用");
    for (const ButtonRow& row : kButtons) {
      toolbar.AddToolbarButton(MakeButton(row));
      if (row.ends_group) toolbar.AddSeparator();
    }
  } catch (const Error&) {
    // The usual reason is that the toolbar is there already.
    CommandPreamble();
    Warn(
        "工具栏已装入\r\n"
        "如果你没有在当前屏幕上看见工具栏,你可以右单击别的工具栏后,\r\n"
        "将“工程应用”工具栏显示在当前屏幕上");
  }
}

void GoZorvel() {
  CommandPreamble();
  CommandPreamble();
  // The address is read again on each call, so a change of the variable after the toolbar was
  // built changes the page opened but not the button's name.
  HostSystem().StartProgram("Explorer.exe", WebPageAddress());
}

}  // namespace geoplanix
