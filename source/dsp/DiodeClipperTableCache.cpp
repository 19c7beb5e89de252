#include "DiodeClipperTableCache.h"

#include <map>
#include <memory>
#include <mutex>

namespace DiodeClipperTableCache
{
const DiodeClipperTable& forRate (double R)
{
    // Hosts use a handful of rates, so the tables are kept rather than counted and freed.
    static std::mutex lock;
    static std::map<double, std::unique_ptr<DiodeClipperTable>> tables;

    const std::scoped_lock hold (lock);
    auto& table = tables[R];
    if (table == nullptr)
    {
        table = std::make_unique<DiodeClipperTable>();
        table->prepare (R);
    }
    return *table;
}
} // namespace DiodeClipperTableCache
