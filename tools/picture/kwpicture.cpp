// Writes the picture of a test scene to a PNG file: the quick way to see that drawing works.
//
//   kwpicture --list                      the scenes, one a line, with what each shows
//   kwpicture [--resources DIR] SCENE OUT.png
//   kwpicture [--resources DIR] --all DIR writes every scene as DIR/<scene>.png
//
// The scenes' art comes from the resource root, by default the repository's test fixtures.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Director.h"
#include "PictureRenderer.h"
#include "PictureScenes.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: kwpicture --list\n"
                         "       kwpicture [--resources DIR] SCENE OUT.png\n"
                         "       kwpicture [--resources DIR] --all DIR\n");
    return 2;
}

bool write(engine::PictureRenderer& renderer, const std::string& scene, const std::string& resources,
           const std::string& out)
{
    if (!showPictureScene(scene, resources)) {
        std::fprintf(stderr, "kwpicture: no scene named %s (see --list)\n", scene.c_str());
        return false;
    }
    if (!renderer.writePicture(out)) return false;
    std::printf("%s: %s (%d x %d)\n", scene.c_str(), out.c_str(), renderer.width(), renderer.height());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string resources = KW_PICTURE_RESOURCES;
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "--list") == 0) {
        for (const PictureScene& scene : pictureScenes()) std::printf("%-14s %s\n", scene.name, scene.about);
        return 0;
    }
    if (i + 1 < argc && std::strcmp(argv[i], "--resources") == 0) {
        resources = argv[i + 1];
        i += 2;
    }
    if (!resources.empty() && resources.back() != '/') resources += '/';
    if (argc - i != 2) return usage();
    engine::PictureRenderer renderer;
    engine::Director::shared()->setRenderer(&renderer);
    bool ok = true;
    if (std::strcmp(argv[i], "--all") == 0) {
        std::string dir = argv[i + 1];
        std::error_code made;
        std::filesystem::create_directories(dir, made);
        if (made) {
            std::fprintf(stderr, "kwpicture: cannot create the folder %s: %s\n", dir.c_str(), made.message().c_str());
            return 1;
        }
        for (const PictureScene& scene : pictureScenes()) ok = write(renderer, scene.name, resources, dir + "/" + scene.name + ".png") && ok;
    } else {
        ok = write(renderer, argv[i], resources, argv[i + 1]);
    }
    engine::Director::shared()->reset();
    return ok ? 0 : 1;
}
