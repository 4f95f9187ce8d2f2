#include "HostStandInArt.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <string>
#include <vector>

#include "Director.h"
#include "PictureRenderer.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "Texture2D.h"

namespace host {

namespace {

struct StandIn {
    const char* frame;
    float width, height; // points
    unsigned colour;     // 0xRRGGBB
};

// Buttons warm, panels dark, pictures of people light.
const StandIn kStandIns[] = {
    {"DL_logo.png", 240, 100, 0x8a2d1c},
    {"DL_logo_arrow.png", 60, 16, 0xd0a030},
    {"DL_logo_cloud_left.png", 70, 36, 0xc8d8e8},
    {"DL_logo_cloud_right.png", 70, 36, 0xc8d8e8},
    {"DL_loading01.png", 150, 19, 0x302818},
    {"DL_loading02.png", 146, 15, 0x40b040},
    {"DL_loading03.png", 60, 24, 0x604020},
    {"DL_loading04.png", 8, 19, 0xe0e040},
    {"FWQ_bg00.png", 320, 56, 0x3a2a1a},
    {"FWQ_bg01.png", 380, 240, 0x4a3420},
    {"FWQ_btn_name.png", 125, 35, 0x6a4a2a},
    {"FWQ_btn_xuanzefuwuqi.png", 96, 34, 0xb07020},
    {"FWQ_btn_kaishiyouxi.png", 96, 34, 0xc04020},
    {"FWQ_icon_bao.png", 24, 16, 0xd03030},
    {"FWQ_icon_chang.png", 24, 16, 0x30a030},
    {"FWQ_icon_ting.png", 24, 16, 0x808080},
    {"FWQ_icon_xin.png", 24, 16, 0x3070d0},
    {"bg_roll.png", 6, 100, 0x806040},
    {"main_bg_popup.png", 400, 240, 0x5a4028},
    {"main_btn_close.png", 34, 34, 0xa03020},
    {"DL_btn_gengxin.png", 110, 36, 0xc04020},
    {"DL_btn_chongxinlianjie.png", 110, 36, 0xc04020},
    {"DL_btn_chongxindenglu.png", 110, 36, 0xc04020},
    {"DL_nanwu.png", 96, 130, 0xd8b890},
    {"DL_nanwen.png", 96, 130, 0xc8c8a0},
    {"DL_nvwu.png", 96, 130, 0xe0b0b0},
    {"DL_nvwen.png", 96, 130, 0xd0c0e0},
    {"DL_xuanzezhugongxingxiang.png", 220, 28, 0x6a3a1a},
    {"DL_btn_kaishibaye.png", 120, 38, 0xc04020},
    {"DL_zhengzaijinru.png", 120, 28, 0x6a3a1a},
    // The store's screens: the shop, the gold packages, the recharge stages and the use-or-buy popups.
    {"main_bg_dialog.png", 300, 180, 0x5a4028},
    {"SC_bg_01.png", 390, 250, 0x4a3420},
    {"SC_bg_02.png", 280, 90, 0x6a4a2a},
    {"SC_bg_btn.png", 95, 250, 0x3a2a1a},
    {"SC_btn_buy.png", 60, 28, 0xc04020},
    {"SC_btn_shouchongfanbei_nor.png", 80, 60, 0xd0a030},
    {"SC_btn_chongzhi_nor.png", 80, 50, 0xd0a030},
    {"SC_btn_baoguo_nor.png", 64, 52, 0xb07020},
    {"SC_btn_baoguo_sel.png", 64, 52, 0xd09040},
    {"SC_price_bg3.png", 44, 4, 0xe03030},
    {"YBDH_icon_mai60yuanbao.png", 110, 100, 0xd0a030},
    {"YBDH_icon_mai320yuanbao.png", 110, 100, 0xd0a030},
    {"YBDH_icon_mai660yuanbao.png", 110, 100, 0xd0a030},
    {"YBDH_icon_mai2300yuanbao.png", 110, 100, 0xd0a030},
    {"YBDH_icon_mai7200yuanbao.png", 110, 100, 0xd0a030},
    {"YBDH_icon_mai24888yuanbao.png", 110, 100, 0xd0a030},
    {"YBDH_bar_biaoti_nor.png", 300, 30, 0x8a2d1c},
    {"YBDH_bar_xianyouyuanbao_nor.png", 120, 24, 0x302818},
    {"CZ_tijiao01.png", 160, 30, 0x6a3a1a},
    {"CZ_tijiao02.png", 160, 30, 0x6a3a1a},
    {"CZ_tijiao03.png", 160, 30, 0x6a3a1a},
    {"CZ_tijiao04.png", 6, 6, 0xe0e040},
    {"main_bar_popup.png", 360, 70, 0x3a2a1a},
    {"main_icon_fangkuang_sel.png", 52, 51, 0xd0a030},
    {"main_icon_fangkuang_nor.png", 52, 51, 0x604020},
    {"btn_shiyong.png", 70, 30, 0xc04020},
    {"main_btn_goumai.png", 70, 30, 0xc04020},
    {"btn_yes_02.png", 70, 30, 0x40a040},
    {"btn_no_02.png", 70, 30, 0xa03020},
    {"main_number_small_bg.png", 18, 18, 0x302818},
    // The mail window and the mail detail popup.
    {"XX_bg.png", 440, 290, 0x4a3420},
    {"XX_bg_nor.png", 384, 84, 0x6a4a2a},
    {"XX_bg_light.png", 384, 84, 0x8a6a3a},
    {"XX_btn_xiangqing.png", 60, 28, 0xc04020},
    {"XX_btn_x.png", 22, 22, 0xa03020},
    {"XX_btn_xieyoujian.png", 70, 30, 0xc04020},
    {"XX_btn_fasong.png", 80, 30, 0xc04020},
    {"XX_btn_shouxufujian.png", 80, 30, 0xc04020},
    {"XX_btn_shanchu.png", 80, 30, 0xa03020},
    {"XX_btn_huifu.png", 80, 30, 0xc04020},
    {"XX_btn_fangwentajia.png", 80, 30, 0xc04020},
    {"XX_icon_wanjia.png", 28, 28, 0x3070d0},
    {"XX_lbl_xitong.png", 28, 28, 0xd0a030},
    // The equipment window's select-all switch: its pictures sit at the switch's corner, so a
    // picture larger than the switch would have its centre outside the switch's box.
    {"btn_quanxuan_nor.png", 43, 17, 0x6a4a2a},
    {"btn_quanxuan_sel.png", 43, 17, 0xc04020},
};

const cairo_user_data_key_t FACE_KEY = {};
void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG of the box: filled, outlined, with the frame's name written small inside.
std::string drawBox(const StandIn& box, float scale, cairo_font_face_t* font)
{
    int w = std::max(1, static_cast<int>(std::lround(box.width * scale)));
    int h = std::max(1, static_cast<int>(std::lround(box.height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    double r = ((box.colour >> 16) & 0xff) / 255.0, g = ((box.colour >> 8) & 0xff) / 255.0, b = (box.colour & 0xff) / 255.0;
    cairo_set_source_rgba(cr, r, g, b, 0.92);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, std::min(1.0, r + 0.35), std::min(1.0, g + 0.35), std::min(1.0, b + 0.35));
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_stroke(cr);
    std::string name = box.frame;
    name = name.substr(0, name.rfind('.'));
    double size = std::min(12.0 * scale / 2, h * 0.45);
    // The pictures' own font file, read through FreeType: the system's font lookup keeps
    // caches for the whole run that are never given back.
    if (font) cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, name.c_str(), &extents);
    double luminance = 0.299 * r + 0.587 * g + 0.114 * b;
    cairo_set_source_rgb(cr, luminance > 0.55 ? 0 : 1, luminance > 0.55 ? 0 : 1, luminance > 0.55 ? 0 : 1);
    cairo_move_to(cr, std::max(2.0, (w - extents.width) / 2 - extents.x_bearing), (h - extents.height) / 2 - extents.y_bearing);
    cairo_show_text(cr, name.c_str());
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface, appendBytes, &png);
    cairo_surface_destroy(surface);
    return png;
}

// The frames made on demand for names the table does not know, to take out again.
std::vector<std::string>& madeFrames()
{
    static std::vector<std::string> names;
    return names;
}

// The face of the labels, kept for the run: cairo may hold it until its own caches let go.
cairo_font_face_t* labelFont()
{
    static cairo_font_face_t* font = nullptr;
    static bool tried = false;
    if (tried) return font;
    tried = true;
    static FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, engine::PictureRenderer::DEFAULT_FONT_FILE, 0, &face) != 0) return nullptr;
    font = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_set_user_data(font, &FACE_KEY, face, doneFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(font);
        FT_Done_Face(face);
        font = nullptr;
    }
    return font;
}

engine::SpriteFrame* makeFrame(const StandIn& box)
{
    float scale = engine::Director::shared()->getContentScaleFactor();
    if (scale <= 0) scale = 1;
    engine::Texture2D* texture = new engine::Texture2D();
    texture->autorelease();
    if (!texture->initWithData(std::string("stand-in/") + box.frame, drawBox(box, scale, labelFont()))) return nullptr;
    engine::Size size = texture->getContentSize();
    return engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height));
}

} // namespace

std::size_t HostStandInArt::install()
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    std::size_t added = 0;
    for (const StandIn& box : kStandIns) {
        if (cache->hasSpriteFrame(box.frame)) continue;
        engine::SpriteFrame* frame = makeFrame(box);
        if (!frame) continue;
        cache->addSpriteFrame(frame, box.frame);
        ++added;
    }
    // Every other frame the art lacks becomes a small grey box with its name: a button made
    // of it has a size to tap, and the pictures show what is where.
    cache->setMissingFrameMaker([](const std::string& name) -> engine::SpriteFrame* {
        const StandIn box = {name.c_str(), 40, 40, 0x505058};
        engine::SpriteFrame* frame = makeFrame(box);
        if (frame) madeFrames().push_back(name);
        return frame;
    });
    return added;
}

void HostStandInArt::uninstall()
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    cache->setMissingFrameMaker(nullptr);
    std::vector<std::string> names = madeFrames();
    madeFrames().clear();
    for (const StandIn& box : kStandIns) names.push_back(box.frame);
    for (const std::string& name : names) {
        if (!cache->hasSpriteFrame(name)) continue;
        engine::SpriteFrame* frame = cache->spriteFrameByName(name);
        if (frame && frame->getTextureName().rfind("stand-in/", 0) == 0) cache->removeSpriteFrameByName(name);
    }
}

} // namespace host
