#include "tests/client/GlDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

void GlDriverPin::Pin() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "_dri.so") == 0)
          static_cast<std::vector<std::string>*>(data)->push_back(name);
        return 0;
      },
      &drivers);
  // An extra, never-closed reference with RTLD_NODELETE: the library stays mapped after SDL lets go.
  for (const std::string& name : drivers) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
