// A batch of one hundred uploads to the test site's instant answers through
// the plug-in host, beside a bare batch of one hundred requests that do
// nothing, run the same way: the host's and the site contract's cost per child.
#include "BenchApplication.h"
#include "BenchTools.h"

#include "KLTestSiteAnswers.h"

#include "QFRequest/QFBatchRequest.h"
#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestOperation.h"
#include "platform/foundation/OperationQueue.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <QEventLoop>

#include <benchmark/benchmark.h>

namespace {

constexpr int kChildren = 100;

// A request that completes as soon as it runs.
class NoOpRequest : public QFBaseRequest
{
public:
    void performRequest() override
    {
        QFBaseRequest::performRequest();
        requestCompletedWithInfo({});
    }
};

// Turns the main thread's loop until the request has ended, wherever it ends.
void BM_PublishBatchOfHundredToTheTestSite(benchmark::State &state)
{
    bench::ensureGuiApplication();
    KLPublishRequestProcessor host(KLPublishRequestProcessor::builtInPlugInsPath());
    QVariantList items;
    for (int index = 0; index < kChildren; ++index)
        items.append(QVariantMap { { kPublishDocumentKey, QString::number(index) }, { kTestSiteAnswerKey, QStringLiteral("success") } });
    for (auto _ : state) {
        const auto batch = host.request(kUploadRequestType, kTestSiteId, { { kUploadItems, items } }, {});
        host.processrequest(batch);
        bench::runToTheEnd(batch);
    }
    state.SetItemsProcessed(state.iterations() * kChildren);
}
BENCHMARK(BM_PublishBatchOfHundredToTheTestSite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PublishBatchPeerBareBatchOfNoOps(benchmark::State &state)
{
    bench::ensureGuiApplication();
    platform::OperationQueue queue;
    for (auto _ : state) {
        auto batch = std::make_shared<QFBatchRequest>();
        QVariantList children;
        for (int index = 0; index < kChildren; ++index) {
            auto child = std::make_shared<NoOpRequest>();
            child->setDelegate(batch->asDelegate());
            child->setInvokeCompletionInMainThread(false);
            child->setRequestInfo({ { kPublishDocumentKey, QString::number(index) } });
            children.append(QVariant::fromValue(std::shared_ptr<QFRequestProtocol>(child)));
        }
        batch->setRequestInfo({ { kRequestObjects, children } });
        queue.addOperation(std::make_shared<QFRequestOperation>(batch));
        bench::runToTheEnd(batch);
    }
    state.SetItemsProcessed(state.iterations() * kChildren);
}
BENCHMARK(BM_PublishBatchPeerBareBatchOfNoOps)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
