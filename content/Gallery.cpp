#include "content/Content.h"

namespace content {

void BuildGallery() {}

}  // namespace content
