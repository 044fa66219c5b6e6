<?php
// Test double of the photo-hosting service for the upload tests.
// The first path segment picks the behaviour: /ok/api/login.php, /e500/api/upload.php, ...
// Every upload that passes the checks is kept as last.jpg (and its fields in last.txt)
// in the folder named by the KADRION_TEST_LOG environment variable.
$key = '0123456789abcdef0123456789abcdef';
$login = 'tester';
$pass = '1234567';

$path = parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH);
$parts = explode('/', trim($path, '/'));
$mode = $parts[0] ?? '';
$api = implode('/', array_slice($parts, 1));
$log = getenv('KADRION_TEST_LOG');

function fail($code, $text) {
    http_response_code($code);
    header('Content-Type: text/plain');
    echo $text;
    exit;
}

if ($api === 'api/login.php') {
    if ($mode === 'loginfail') fail(500, 'login broken');
    if (($_GET['key'] ?? '') !== $key || ($_GET['login'] ?? '') !== $login || ($_GET['pass'] ?? '') !== $pass) {
        echo 'bad login';
        exit;
    }
    setcookie('sess', 'k7');
    echo '0';
    exit;
}

if ($api !== 'api/upload.php') fail(404, 'no such page');
if ($_SERVER['REQUEST_METHOD'] !== 'POST') fail(405, 'POST only');
if (($_COOKIE['sess'] ?? '') !== 'k7') fail(403, 'not logged in');
if (array_keys($_POST) !== ['id', 'key', 'name', 'desc', 'tags', 'idsoft']) fail(400, 'fields: ' . implode(',', array_keys($_POST)));
if ($_POST['id'] !== '0' || $_POST['idsoft'] !== '1' || $_POST['key'] !== $key) fail(400, 'bad field values');
$f = $_FILES['img1'] ?? null;
if (!$f || $f['error'] !== 0 || $f['type'] !== 'image/jpeg') fail(400, 'no image');
$data = file_get_contents($f['tmp_name']);
if (substr($data, 0, 2) !== "\xFF\xD8") fail(400, 'not a jpeg');
if ($log) {
    copy($f['tmp_name'], $log . '/last.jpg');
    file_put_contents($log . '/last.txt', $_POST['name'] . "\n" . $_POST['desc'] . "\n" . $_POST['tags'] . "\n");
}

$base = 'http://photos.test/' . rawurlencode($_POST['name']);
switch ($mode) {
case 'ok':
    echo "$base/page\r\n$base/max.jpg\r\n$base/240.jpg \r\n$base/150.jpg";
    break;
case 'quoted':
    echo "http://photos.test/\"a\rb\"\r\nfull\r\nm\r\ns";
    break;
case 'few':
    echo "$base/page\r\n$base/max.jpg";
    break;
case 'complaint':
    echo "Wrong key $key";
    break;
case 'flood':
    echo "$base/page\r\n";
    $chunk = str_repeat('x', 65536);
    for ($i = 0; $i < 64 && !connection_aborted(); ++$i) { echo $chunk; flush(); }
    break;
case 'html':
    echo "<!DOCTYPE html><html><body><h1>Service unavailable</h1></body></html>";
    break;
case 'e500':
    fail(500, 'upload broken');
case 'trunc':
    header('Content-Length: 4000');
    echo "$base/page\r\n";
    flush();
    exit;
default:
    fail(404, 'unknown mode');
}
