/*
 * Holds the one view, built on first use.
 */
#include "GLView.h"

namespace engine {

GLView* GLView::shared()
{
    static GLView view;
    return &view;
}

} // namespace engine
