#include "platform/instance_handover.h"

#include <QByteArray>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// How long a later start waits for the running copy to connect and to take
// its launch; a copy that is stuck (a modal loop does answer) is given up.
constexpr int kAnswerMilliseconds = 5000;

// The message: one "KEY=VALUE" line for each part, then an empty line; the
// answer "ok" and a line end. The values are the environment's, which hold
// no line end.
constexpr char kStartupIdKey[] = "DESKTOP_STARTUP_ID=";
constexpr char kTokenKey[] = "XDG_ACTIVATION_TOKEN=";
constexpr char kAnswer[] = "ok\n";

// FNV-1a: a name that stays the same from one build to the next, so that a
// start of a newer build still finds a copy of an older one.
std::uint64_t StableHash(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// The socket of the copy running in `directory`: in the user's runtime
// folder, named for the directory, else in the directory itself.
QString SocketPath(const std::string& directory) {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (QDir::isAbsolutePath(runtime) && QDir(runtime).exists()) {
    char name[40];
    std::snprintf(name, sizeof name, "quorvane-%016llx.socket", static_cast<unsigned long long>(StableHash(directory)));
    return runtime + "/" + QString::fromLatin1(name);
  }
  return QString::fromStdString(directory) + "/quorvane.socket";
}

std::string ValueOf(const QByteArray& message, const char* key) {
  for (const QByteArray& line : message.split('\n'))
    if (line.startsWith(key)) return line.mid(static_cast<qsizetype>(std::char_traits<char>::length(key))).toStdString();
  return {};
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

Launch LaunchOfThisProcess() {
  static const Launch launch{Environment("DESKTOP_STARTUP_ID"), Environment("XDG_ACTIVATION_TOKEN")};
  return launch;
}

struct HandoverListener::Impl {
  QLocalServer server;
  std::function<void(const Launch&)> arrived;
};

HandoverListener::HandoverListener(const std::string& directory, std::function<void(const Launch&)> arrived)
    : impl_(std::make_unique<Impl>()) {
  impl_->arrived = std::move(arrived);
  const QString path = SocketPath(directory);
  // The caller holds the one-instance lock: a socket left there is a dead
  // copy's.
  QLocalServer::removeServer(path);
  impl_->server.setSocketOptions(QLocalServer::UserAccessOption);
  if (!impl_->server.listen(path)) return;
  QLocalServer* server = &impl_->server;
  Impl* impl = impl_.get();
  QObject::connect(server, &QLocalServer::newConnection, server, [server, impl] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, impl] {
        QByteArray message = socket->property("message").toByteArray() + socket->readAll();
        socket->setProperty("message", message);
        if (!message.contains("\n\n")) return;
        socket->write(kAnswer);
        socket->flush();
        socket->disconnectFromServer();
        impl->arrived(Launch{ValueOf(message, kStartupIdKey), ValueOf(message, kTokenKey)});
      });
    }
  });
}

HandoverListener::~HandoverListener() = default;

bool HandoverListener::Listening() const { return impl_->server.isListening(); }

bool HandOverLaunch(const std::string& directory, const Launch& launch) {
  QLocalSocket socket;
  socket.connectToServer(SocketPath(directory));
  if (!socket.waitForConnected(kAnswerMilliseconds)) return false;
  const std::string message =
      kStartupIdKey + launch.startupId + "\n" + kTokenKey + launch.activationToken + "\n\n";
  socket.write(message.data(), static_cast<qint64>(message.size()));
  if (!socket.waitForBytesWritten(kAnswerMilliseconds)) return false;
  QByteArray answer;
  while (!answer.contains('\n') && socket.waitForReadyRead(kAnswerMilliseconds)) answer += socket.readAll();
  return answer == kAnswer;
}

}  // namespace platform
